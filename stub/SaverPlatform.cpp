/*
 * The POSIX implementation: savers are ELF programs, names come from SaverFileName::forShow, paths
 * are joined with "/" and folders are made by SaverFolders.
 */
#include "stub/SaverPlatform.h"

#include "stub/SaverFileName.h"
#include "stub/SaverFolders.h"

namespace corvala::stub {

std::string_view SaverPlatform::programMagic()
{
    // The literal is split in two because E and F are hex digits, and a single hex escape would
    // swallow them.
    return "\x7F"
           "ELF";
}

std::string SaverPlatform::fileName(const std::string& showName)
{
    return SaverFileName::forShow(showName);
}

std::string SaverPlatform::inFolder(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

bool SaverPlatform::makeFolder(const std::string& folder)
{
    return SaverFolders::makeFolder(folder);
}

} // namespace corvala::stub
