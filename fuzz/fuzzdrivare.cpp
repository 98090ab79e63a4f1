// Runs a fuzz target over inputs without libFuzzer: each file named on the command line once, or, without
// arguments, standard input once. So the normal compiler builds the target, and a crash that libFuzzer
// found elsewhere can be replayed here.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t storlek);

namespace
{

void kor(const std::vector<char>& data)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        kor(std::vector<char>(std::istreambuf_iterator<char>(std::cin), {}));
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream fil(argv[i], std::ios::binary);
        if (!fil) {
            std::cerr << "cannot read " << argv[i] << '\n';
            return 1;
        }
        kor(std::vector<char>(std::istreambuf_iterator<char>(fil), {}));
    }
    return 0;
}
