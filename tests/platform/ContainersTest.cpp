// NativeArray and Mesh: explicit lifetime, growth, and refilling in place.
#include <gtest/gtest.h>

#include "platform/core/NativeArray.h"
#include "platform/render/Mesh.h"

namespace turnery {
namespace {

// Checks that the containers reuse their storage, since callers refill them in place. Each test
// fills one, notes its data pointer, clears and refills it, and expects the same pointer back. The
// array also has an explicit lifetime, from Create to Release, and moving it leaves the source
// uncreated.
TEST(NativeArray, GrowsOnAppendAndClearKeepsStorage) {
    NativeArray<Vector2> array;
    EXPECT_FALSE(array.IsCreated());
    array.Create(2);
    EXPECT_TRUE(array.IsCreated());
    for (int i = 0; i < 100; ++i) array.Append(Vector2(static_cast<float>(i), 0.0f));
    ASSERT_EQ(array.Count(), 100u);
    EXPECT_EQ(array[99].x, 99.0f);
    EXPECT_EQ(array[0].x, 0.0f);

    const Vector2* storage = array.Data();
    const std::size_t capacity = array.Capacity();
    array.Clear();
    EXPECT_EQ(array.Count(), 0u);
    // The same 100 elements fit the capacity already grown, so no append may reallocate.
    for (int i = 0; i < 100; ++i) array.Append(Vector2(1.0f));
    EXPECT_EQ(array.Data(), storage);
    EXPECT_EQ(array.Capacity(), capacity);

    array.Release();
    EXPECT_FALSE(array.IsCreated());
    EXPECT_EQ(array.Count(), 0u);
    array.Release();  // releasing twice is harmless
}

TEST(NativeArray, MoveTransfersOwnership) {
    NativeArray<int> a;
    a.Create();
    a.Append(7);
    NativeArray<int> b(std::move(a));
    EXPECT_FALSE(a.IsCreated());  // NOLINT(bugprone-use-after-move): checking the moved-from state
    ASSERT_TRUE(b.IsCreated());
    EXPECT_EQ(b[0], 7);
}

TEST(Mesh, ClearAndRefillInPlaceBumpsVersionAndKeepsCapacity) {
    Mesh mesh;
    const std::vector<Vector3> positions(300, Vector3(1.0f));
    // The last three indices are beyond 65535, so 16-bit storage would cut them short. They also
    // exceed the 300 vertices, which SetIndices accepts.
    const std::vector<std::uint32_t> indices = {0, 1, 2, 70000, 70001, 70002};
    mesh.SetPositions(positions);
    mesh.SetIndices(indices);
    EXPECT_EQ(mesh.VertexCount(), 300u);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_EQ(mesh.Indices()[3], 70000u);  // 32-bit indices hold large vertex counts

    const auto version = mesh.Version();
    const Vector3* storage = mesh.Positions().data();
    mesh.Clear();
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_TRUE(mesh.Indices().empty());

    // 200 is within the 300 allocated before, so the buffer must not move.
    mesh.EditPositions().resize(200);
    EXPECT_EQ(mesh.Positions().data(), storage);
    mesh.EditUV(1).assign(200, Vector2(0.5f));
    EXPECT_EQ(mesh.UV(1).size(), 200u);
    EXPECT_TRUE(mesh.UV(0).empty());
    // The UV channels are 0 and 1, which makes 2 the first invalid one.
    EXPECT_THROW(mesh.EditUV(2), std::out_of_range);

    EXPECT_FALSE(mesh.IsDynamic());
    mesh.MarkDynamic();
    EXPECT_TRUE(mesh.IsDynamic());
}

}  // namespace
}  // namespace turnery
