// orv-synth: renders a .tune text file into a seamlessly looping 16-bit mono WAV.
//   orv-synth INPUT.tune OUTPUT.wav
#include "Render.h"
#include "Tune.h"
#include "Wav.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: orv-synth INPUT.tune OUTPUT.wav\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot open\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    try {
        const synth::Tune tune = synth::parseTune(text.str(), input);
        const auto bytes = synth::wavBytes(synth::renderLoop(tune), tune.sampleRate);
        // Written aside and renamed, so an interrupted build never leaves a truncated WAV
        // that looks up to date.
        const std::string partial = output + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) {
                std::cerr << partial << ": cannot write\n";
                return 1;
            }
        }
        if (std::rename(partial.c_str(), output.c_str()) != 0) {
            std::cerr << output << ": cannot replace\n";
            return 1;
        }
    } catch (const synth::TuneError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
