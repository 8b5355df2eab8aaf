// Build tool: writes sifry-cli's manual page made whole from the command table.
// Usage: sifry-man-page PAGE OUTPUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "cli/cli_man_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sifry-man-page PAGE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        std::cerr << "sifry-man-page: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << sifry::cli::CompleteManPage(page);
    out.close();
    if (!out) {
        std::cerr << "sifry-man-page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
