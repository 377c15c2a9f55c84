#include "archive/ProgramVersion.h"
#include "saver/SaverMain.h"

// Read by archive-info and the installer to tell which Corvala made a screen saver.
[[gnu::used]] static const char programVersion[] = CORVALA_PROGRAM_VERSION_MARK CORVALA_VERSION;

int main(int argc, char** argv)
{
    return corvala::saver::saverMain(argc, argv);
}
