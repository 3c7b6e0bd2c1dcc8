// The manifest's detached signature, made by openssl with the build's test key and checked
// through CryptoAPI, as a publisher's would be.
#include <windows.h>

#include "tests/updater/UpdaterTestSupport.h"
#include "updater/ManifestSignature.h"

#include <gtest/gtest.h>

namespace {

// Starts from a manifest, signature and key that verify together, then spoils one of the three at
// a time and expects a refusal, so a failing line points to a single cause.
TEST(ManifestSignature, OnlyTheTrustedKeysSignatureOverTheSameBytesVerifies)
{
    const std::string manifest = "<UpdateList><File><FileName>a.dll</FileName></File></UpdateList>";
    const std::string signature = KivTest::SignWithTestKey(manifest);
    // Fatal, since the flipped byte at 100 and the cut to 128 below rely on this length.
    ASSERT_EQ(signature.size(), 256u);
    const std::wstring key = KivTest::TestPublicKey();
    ASSERT_FALSE(key.empty());

    EXPECT_TRUE(VerifyManifestSignature(manifest, signature, key.c_str()));

    std::string altered = manifest;
    // Turns the i of the first FileName tag into h; the length stays the same.
    altered[20] ^= 1;
    EXPECT_FALSE(VerifyManifestSignature(altered, signature, key.c_str()));
    // One added space must count too: the signature covers every byte, not the parsed content.
    EXPECT_FALSE(VerifyManifestSignature(manifest + " ", signature, key.c_str()));

    std::string flipped = signature;
    flipped[100] ^= 0x40;
    EXPECT_FALSE(VerifyManifestSignature(manifest, flipped, key.c_str()));
    EXPECT_FALSE(VerifyManifestSignature(manifest, signature.substr(0, 128), key.c_str()));
    EXPECT_FALSE(VerifyManifestSignature(manifest, "", key.c_str()));

    EXPECT_FALSE(VerifyManifestSignature(manifest, KivTest::SignWithTestKey(manifest, true), key.c_str()))
        << "signed by a key nobody trusts";
    EXPECT_FALSE(VerifyManifestSignature(manifest, signature, GetBuiltInPublisherKey()))
        << "the built-in key is the publisher's, not the test key";
    EXPECT_FALSE(VerifyManifestSignature(manifest, signature, L"not base64 at all!"));
    EXPECT_FALSE(VerifyManifestSignature(manifest, signature, L""));
}

} // namespace
