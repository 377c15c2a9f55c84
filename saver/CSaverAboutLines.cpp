/*
 * The about box's six lines; the last is the OK marker, which the text-only output drops.
 */
#include "saver/CSaverAboutDlg.h"

#include "saver/ProductInfo.h"

namespace corvala::saver {

std::vector<std::string> CSaverAboutDlg::lines()
{
    return {ProductInfo::aboutBuiltWith, "", ProductInfo::aboutVisit, ProductInfo::webAddress, "", "[ OK ]"};
}

} // namespace corvala::saver
