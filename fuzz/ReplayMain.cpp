// Replay driver for the fuzz targets in the ordinary (GCC, sanitizer) build:
// feeds the target every seed file of the folder given on the command line,
// then a fixed number of inputs mutated from them with a fixed seed, so each
// test run is repeatable. With clang, the same targets link against libFuzzer
// instead for open-ended fuzzing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    std::vector<std::vector<uint8_t>> seeds;
    if (argc > 1 && std::filesystem::is_directory(argv[1])) {
        for (const auto& e : std::filesystem::directory_iterator(argv[1])) {
            std::ifstream in(e.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    seeds.push_back({});
    seeds.push_back(std::vector<uint8_t>(1, 0));
    const char* env = std::getenv("TAVRINE_FUZZ_RUNS");
    const int runs = env ? std::atoi(env) : 3000;
    std::mt19937 rng(12345);
    for (const auto& s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());
    for (int i = 0; i < runs; ++i) {
        std::vector<uint8_t> d = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < edits; ++k) {
            switch (rng() % 5) {
            case 0: // flip a byte
                if (!d.empty())
                    d[rng() % d.size()] = static_cast<uint8_t>(rng());
                break;
            case 1: // cut the tail
                if (!d.empty())
                    d.resize(rng() % d.size());
                break;
            case 2: // insert random bytes
                d.insert(d.begin() + static_cast<long>(d.empty() ? 0 : rng() % d.size()), 1 + rng() % 16,
                    static_cast<uint8_t>(rng()));
                break;
            case 3: // extreme values
                if (!d.empty())
                    d[rng() % d.size()] = (rng() & 1) ? 0xFF : 0x00;
                break;
            default: // grow
                d.resize(d.size() + rng() % 64, static_cast<uint8_t>(rng()));
                break;
            }
        }
        LLVMFuzzerTestOneInput(d.data(), d.size());
    }
    std::printf("%zu seeds, %d mutated inputs: no fault\n", seeds.size(), runs);
    return 0;
}
