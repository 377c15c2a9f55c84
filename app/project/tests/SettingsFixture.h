#pragma once

#include "app/project/AppSettings.h"
#include "app/project/RegistryStore.h"
#include "base/TempFolder.h"
#include "tools/testing/TestFiles.h"

#include <gtest/gtest.h>

namespace corvala::app::testing {

// Points the settings store at a fresh folder for the test and forgets the
// process-wide settings object on both sides of it.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::destroy();
        RegistryStore::setFolder(m_store.path());
    }
    void TearDown() override
    {
        AppSettings::destroy();
        RegistryStore::setFolder(std::string());
    }

    base::TempFolder m_store;
};

} // namespace corvala::app::testing
