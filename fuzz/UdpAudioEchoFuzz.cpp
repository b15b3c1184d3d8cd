// The audio test's figures from datagrams a hostile peer chooses. The first byte picks the
// part: even, the echo matcher and the figures, fed events of four bytes and more (kind:
// sent, received from the phone or from another sender; the milliseconds since the last
// event; the length; the bytes, which are also the packet's audio); odd, the chart program's
// reader of the figures, fed the rest as text. The figures must add up whatever comes.
#include "audio/UdpAudioMeter.h"
#include "audio/UdpAudioPlotData.h"
#include "fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    if (input.Byte() & 1) {
        UdpAudioReport report;
        ParsePlotData(std::string(input.RestText()), report);
        if (report.points.size() > CUdpAudioMeter::kKeptPackets)
            std::abort();
        return 0;
    }
    CUdpAudioMeter meter(input.Byte() * 8);
    long long now = 0;
    while (!input.Empty()) {
        const std::uint8_t kind = input.Byte();
        now += input.Byte();
        const std::span<const std::uint8_t> bytes = input.Bytes(input.Byte() % 200);
        const int length = static_cast<int>(bytes.size());
        if (kind % 3 == 0)
            meter.Sent(now, bytes.data(), length, bytes.data(), length);
        else
            meter.Received(now, kind % 3 == 1, bytes.data(), length, bytes.data(), length);
    }
    const UdpAudioReport report = meter.Report(now + 50);
    if (report.echoed + report.lost + report.inFlight != report.sent ||
        report.echoed + report.foreign + report.duplicated != report.received ||
        static_cast<int>(report.points.size()) != report.sent || report.reordered > report.echoed)
        std::abort();
    UdpAudioReport again;
    if (!ParsePlotData(PlotData(report), again) || again.points.size() != report.points.size())
        std::abort();
    return 0;
}
