#include "saver/SaverMain.h"

int main(int argc, char** argv)
{
    return corvala::saver::saverMain(argc, argv);
}
