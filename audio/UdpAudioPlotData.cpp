#include "audio/UdpAudioPlotData.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr std::size_t kLongestRunSeconds = 86400;

} // namespace

std::string PlotData(const UdpAudioReport& report) {
    std::string data;
    char line[96];
    for (const UdpAudioReport::Point& point : report.points) {
        std::snprintf(line, sizeof line, "p %lld %d\n", point.sentMs, point.delayMs);
        data += line;
    }
    for (const UdpAudioSecond& second : report.perSecond) {
        std::snprintf(line, sizeof line, "s %d %d %.2f\n", second.sent, second.lost, second.snrDb);
        data += line;
    }
    return data;
}

bool ParsePlotData(const std::string& data, UdpAudioReport& report) {
    std::istringstream lines(data);
    std::string line;
    while (std::getline(lines, line)) {
        long long sentMs = 0;
        int delay = 0, sent = 0, lost = 0, used = 0;
        char snr[32] = "";
        if (std::sscanf(line.c_str(), "p %lld %d%n", &sentMs, &delay, &used) == 2 &&
            used == static_cast<int>(line.size()) && delay >= -2 && sentMs >= 0 &&
            report.points.size() < CUdpAudioMeter::kKeptPackets) {
            report.points.push_back({sentMs, delay});
        } else if (std::sscanf(line.c_str(), "s %d %d %31s%n", &sent, &lost, snr, &used) == 3 &&
                   used == static_cast<int>(line.size()) && sent >= 0 && lost >= 0 &&
                   report.perSecond.size() < kLongestRunSeconds) {
            char* end = nullptr;
            const double value = std::strtod(snr, &end);
            if (*end != '\0')
                return false;
            report.perSecond.push_back({sent, lost, value});
        } else {
            return false;
        }
    }
    return true;
}
