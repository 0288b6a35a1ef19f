// lumetta: the program.
#include "lumetta_app.h"

int main(int argc, char** argv) {
    return runLumetta(argc, argv);
}
