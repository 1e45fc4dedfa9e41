// quor_form_copy IN OUT: reads a saved form and saves it again, the way a host does, so that the
// file fault tests can drive the saved-form writer like the command line's writers. Exit status as
// the command line's: 0 saved, 4 a file could not be read or written, 1 any other error.
#include "quor/AtomicFile.h"
#include "quor/host/SavedForm.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quor_form_copy IN OUT\n";
        return 2;
    }
    try {
        quor::host::saveSavedForm(quor::host::loadSavedForm(argv[1]), argv[2]);
        return 0;
    } catch (const quor::FileError& e) {
        std::cerr << "quor_form_copy: cannot write " << e.detail() << '\n';
        return 4;
    } catch (const quor::RuntimeError& e) {
        std::cerr << "quor_form_copy: run-time error " << e.number() << ": " << e.detail() << '\n';
        return 1;
    }
}
