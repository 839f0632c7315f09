// lumivar: the program in its desktop window.
#include "flows/program.hpp"
#include "platform/real/window_app.hpp"

int main(int argc, char** argv) {
    return lum::runInWindow(argc, argv, lum::runProgram);
}
