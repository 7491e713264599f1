// A main for the fuzz targets where libFuzzer is not available: runs every file named on the
// command line, and every file in every folder named there, through LLVMFuzzerTestOneInput
// once, in sorted order. It fails when it was given no input at all, so a missing seed folder
// cannot pass for a clean run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            }
        } else if (std::filesystem::is_regular_file(path)) {
            inputs.push_back(path);
        } else {
            std::cerr << "seed driver: no file or folder " << path << '\n';
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::cerr << "seed driver: no inputs\n";
        return 2;
    }
    for (const std::filesystem::path& input : inputs) {
        std::ifstream stream(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(stream),
                                      std::istreambuf_iterator<char>()};
        if (stream.bad()) {
            std::cerr << "seed driver: cannot read " << input << '\n';
            return 2;
        }
        // A non-null pointer for empty input too, as libFuzzer passes it.
        static const std::uint8_t kNothing = 0;
        const auto* data =
            bytes.empty() ? &kNothing : reinterpret_cast<const std::uint8_t*>(bytes.data());
        LLVMFuzzerTestOneInput(data, bytes.size());
    }
    std::cout << "seed driver: ran " << inputs.size() << " inputs\n";
    return 0;
}
