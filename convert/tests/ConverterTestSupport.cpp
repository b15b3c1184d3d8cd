/*
 * Builds the input files and the expected texts that the converter tests compare against.
 * WriteIvrTree fills the prompt folder with generated tones, taking the names from IvrPromptNames
 * and the paths from IvrPromptPath, so a test finds the same files through the same path
 * functions. ArrayPrinter yields a C program whose printed bytes can be compared with HexOf of the
 * source bytes.
 */
#include "convert/tests/ConverterTestSupport.h"

#include "convert/IvrBatch.h"
#include "platform/TextFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

std::string FileText(const std::string& path) {
    std::string bytes;
    return ReadWholeFile(path, bytes) ? bytes : "<no file>";
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string HexOf(const std::string& bytes) {
    std::string text;
    char pair[4];
    for (unsigned char c : bytes) {
        // The unsigned loop variable keeps 0xE4 as "e4"; a signed char would be widened and print
        // as ffffffe4.
        std::snprintf(pair, sizeof pair, "%02x", c);
        text += pair;
    }
    return text;
}

std::string ArrayPrinter(const std::string& declarations, const std::string& array,
                         const std::string& size) {
    return declarations +
           "\n#include <stdio.h>\n"
           "int main(void) {\n"
           "    for (unsigned i = 0; i < sizeof " +
           array + "; ++i)\n        printf(\"%02x\", (unsigned)(unsigned char)" + array +
           "[i]);\n    printf(\" %d\\n\", (int)(" + size + "));\n    return 0;\n}\n";
}

namespace {

std::string Tone(double frequency) {
    std::string pcm;
    for (int i = 0; i < 960; ++i) {
        const auto sample =
            static_cast<std::int16_t>(8000 * std::sin(i * frequency / 8000 * 6.2832));
        // Low byte first: 960 samples of two bytes make 1920 bytes per prompt.
        pcm.push_back(static_cast<char>(sample & 0xFF));
        pcm.push_back(static_cast<char>(sample >> 8 & 0xFF));
    }
    return pcm;
}

} // namespace

void WriteIvrTree(const std::string& root) {
    std::filesystem::create_directories(root + "data/ivr/pt_m");
    std::filesystem::create_directories(root + "inc/ivr/pt");
    double frequency = 300;
    // The step is added before use, so the first prompt is 350 Hz and the second 400 Hz.
    for (std::string_view name : IvrPromptNames())
        WriteWholeFile(IvrPromptPath(root, name), Tone(frequency += 50));
}

std::string IvrPromptPath(const std::string& root, std::string_view name) {
    return root + "data/ivr/pt_m/" + std::string(name) + ".pcm";
}

std::string IvrHeaderPath(const std::string& root, std::string_view name) {
    return root + "inc/ivr/pt/" + std::string(name) + ".h";
}
