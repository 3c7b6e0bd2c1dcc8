// The lobby's two kits hand the custom faces of the logon reply and of a room's user records
// to Facet's custom-face manager, which queues the picture unless it is cached.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "avatars/CustomFaceManager.h"
#include "avatars/CustomFacePaths.h"
#include "lobby/account/AccountDialogKit.h"
#include "lobby/room/RoomView.h"
#include "tests/avatars/FacetTestSupport.h"

namespace
{
TEST(LobbyKitFaces, TheLogonAndRoomKitsQueuePictureFacesWithFacetsManager)
{
    FacetTest::RemoveCachedFaces(0, 4);
    CCustomFaceManager manager;
    ASSERT_EQ(CCustomFaceManager::GetInstance(), &manager);
    CAccountDialogKit logonKit;
    CRoomViewKit roomKit;
    // Nothing listens on the discard port: the transfers fail later, the queueing is what counts.
    logonKit.PreLoadCustomFace(FacetTest::UniqueUserID(1), 3, L"http://127.0.0.1:9/a.png");
    roomKit.PreLoadCustomFace(FacetTest::UniqueUserID(2), 4, L"http://127.0.0.1:9/b.png");
    EXPECT_EQ(manager.GetPictureQueueSize(), 2u);
    roomKit.PreLoadCustomFace(FacetTest::UniqueUserID(3), 1, L"");
    EXPECT_EQ(manager.GetPictureQueueSize(), 2u) << "no address, nothing to fetch";

    // A picture already cached is not asked for again.
    WCHAR szPath[MAX_PATH];
    ASSERT_TRUE(Facet::CreateCustomFaceFolder());
    ASSERT_TRUE(Facet::GetFacePicturePath(FacetTest::UniqueUserID(0), 7, szPath));
    ASSERT_TRUE(FacetTest::WriteBytes(szPath, "BM", 2));
    roomKit.PreLoadCustomFace(FacetTest::UniqueUserID(0), 7, L"http://127.0.0.1:9/c.png");
    EXPECT_EQ(manager.GetPictureQueueSize(), 2u);
    FacetTest::RemoveCachedFaces(0, 4);
}
} // namespace
