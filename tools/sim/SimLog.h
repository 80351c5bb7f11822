#pragma once
#include <QString>

#include <cstdio>

// The simulator's record of the traffic, one line per event, for tests and
// benchmarks to read:
//
//   <microseconds> rx <letter> <payload in hex>   a request received whole
//   <microseconds> tx <letter> <reply length>     the last byte of a reply written
//   <microseconds> fault <kind> <letter>          a fault injected into that reply
//
// The time is CLOCK_MONOTONIC, the same clock other processes on the machine
// read, so a benchmark can set it against its own measurements.
class SimLog {
public:
    ~SimLog();
    bool open(const QString& path);
    void line(const QString& text);
    static qint64 nowUs();

private:
    std::FILE* m_file = nullptr;
};
