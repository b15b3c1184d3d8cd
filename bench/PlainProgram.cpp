// The reference of vortool-cli's start-up: a plain C++ program that prints one line through
// iostream (so it loads the C++ library, as every C++ program does).
#include <iostream>

int main() {
    std::cout << "plain 1.0\n";
    return 0;
}
