// Discovery answers: a datagram as List Phones decodes it into the texts of its columns.
#include "discovery/PhoneAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto answer = DecodePhoneAnswer(data, size))
        answer->Columns();
    return 0;
}
