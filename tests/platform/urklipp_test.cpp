/*
 * Checks that text put on the clipboard through the platform layer is read back unchanged, line
 * breaks and Swedish letters included, and that the application's own clipboard holds it too.
 */
#include "platform/urklipp.h"

#include "support/installation.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace
{

using Urklipp = testsupport::Installation;

TEST_F(Urklipp, WhatIsSetIsReadBack)
{
    // Each installation starts with an empty clipboard, so an earlier test's text cannot show up
    // here.
    EXPECT_EQ(platform::hamta_urklipp(), QString()) << "each installation starts empty";
    platform::satt_urklipp(QStringLiteral("Åsa Öberg\r\nStorgatan 1"));
    EXPECT_EQ(platform::hamta_urklipp(), QStringLiteral("Åsa Öberg\r\nStorgatan 1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Åsa Öberg\r\nStorgatan 1"))
        << "the clipboard a pasting line edit reads";
}

} // namespace
