#pragma once

#include "app/styles/ShowStylesDb.h"

namespace corvala::app {

// What every style shares: one set of show parameters holding the style's values,
// and the rules for copying them to and from a project's parameters and comparing
// them. Only the style fields of the parameters are ever read or written.
class BaseShowStyle : public ShowStylesDb::StylesIfc {
public:
    using Info = ShowStylesDb::Info;

    int getIconIndex() const override { return 0; }
    void copyTo(Info& info) const override;
    bool matches(const Info& info) const override;
    bool isUserDefined() const override { return false; }
    void rename(const std::string&) override {}
    void setDescription(const std::string&) override {}
    void setFromInfo(const Info&) override {}

    // The style's values; the fields outside the style keep the defaults.
    const Info& getInfo() const { return m_info; }

protected:
    // Starts from the defaults of the show parameters with every effect cleared and
    // pictures limited to half the space inside the margins.
    BaseShowStyle();

    // Takes the style fields from info, as setFromInfo does, without saving. The
    // positions are taken only when info has some.
    void takeFromInfo(const Info& info);

    Info m_info;
};

} // namespace corvala::app
