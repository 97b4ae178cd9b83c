#pragma once
// A started engine for each test, stopped and terminated after it.

#include <gtest/gtest.h>

#include "platform/rw/RwEngine.h"

class RwEngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768));
        AttachPlugins();
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineStart());
        RwError e;
        RwErrorGet(&e);
    }
    void TearDown() override
    {
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }
    // Plugins a test needs, registered between init and open.
    virtual void AttachPlugins() {}
};
