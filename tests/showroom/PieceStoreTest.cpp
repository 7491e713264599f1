// The pieces' folder: pieces come back newest first; a file that is not a piece is set aside
// into "damaged", named in the log, and the others still load; a save killed at any moment
// leaves the pieces as they were or with the new one, each whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "showroom/PieceFile.h"
#include "showroom/PieceStore.h"

namespace turnery {
namespace {

Piece PieceOfLevel(int level) {
    Piece piece;
    piece.level = level;
    piece.accuracy = 0.5f;
    piece.date = "2027-01-03T04:22:00Z";
    piece.profile = {{-45.0f, 30.0f}, {0.0f, 10.0f + static_cast<float>(level % 20)}, {45.0f, 30.0f}};
    piece.paint.width = piece.paint.height = 16;
    piece.paint.rgba.assign(16 * 16 * 4, static_cast<std::uint8_t>(level));
    return piece;
}

class PieceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("turnery-pieces-" + std::to_string(getpid()) + "-" + test.name());
        std::filesystem::remove_all(folder);
        Log::SetSink([this](LogLevel level, std::string_view message) {
            if (level != LogLevel::Info) log.emplace_back(message);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        std::filesystem::remove_all(folder);
    }
    static std::vector<int> Levels(const std::vector<Piece>& pieces) {
        std::vector<int> levels;
        for (const Piece& p : pieces) levels.push_back(p.level);
        return levels;
    }

    std::filesystem::path folder;
    std::vector<std::string> log;
};

TEST_F(PieceStoreTest, PiecesComeBackNewestFirstAndARemovedOneIsGone) {
    PieceStore store(folder);
    EXPECT_TRUE(store.LoadAll().empty());  // no folder yet
    const std::string first = store.Add(PieceOfLevel(1));
    const std::string second = store.Add(PieceOfLevel(2));
    const std::string third = store.Add(PieceOfLevel(3));
    EXPECT_EQ(first, "piece-000001.json");
    const std::vector<Piece> pieces = store.LoadAll();
    EXPECT_EQ(Levels(pieces), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(pieces[0].id, third);
    EXPECT_EQ(pieces[0].paint.rgba, PieceOfLevel(3).paint.rgba);

    EXPECT_TRUE(store.Remove(second));
    EXPECT_FALSE(store.Remove(second));
    EXPECT_THROW(store.Remove("../player_data.txt"), std::invalid_argument);
    EXPECT_EQ(Levels(store.LoadAll()), (std::vector<int>{3, 1}));
    // A new piece never takes a number that was given out.
    EXPECT_EQ(store.Add(PieceOfLevel(4)), "piece-000004.json");
    EXPECT_TRUE(log.empty());
}

TEST_F(PieceStoreTest, ADamagedFileIsSetAsideAndNamedAndTheOthersLoad) {
    PieceStore store(folder);
    store.Add(PieceOfLevel(1));
    const std::string cut = store.Add(PieceOfLevel(2));
    store.Add(PieceOfLevel(3));
    const std::string text = PieceFile::Encode(PieceOfLevel(2));
    std::ofstream(folder / cut, std::ios::trunc) << text.substr(0, text.size() / 3);
    std::ofstream(folder / "piece-000009.json") << R"({"levelIndex":3,"moneyScore":40})";
    std::filesystem::create_directories(folder / "piece-000010.json");  // not even a file
    std::ofstream(folder / "notes.txt") << "not a piece, not ours to move";

    EXPECT_EQ(Levels(store.LoadAll()), (std::vector<int>{3, 1}));
    ASSERT_EQ(log.size(), 3u);
    for (const std::string name : {"piece-000010.json", "piece-000009.json", cut.c_str()}) {
        EXPECT_TRUE(std::filesystem::exists(folder / PieceStore::kDamagedFolderName / name)) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
    EXPECT_NE(log[2].find(cut), std::string::npos) << log[2];
    EXPECT_NE(log[2].find("damaged"), std::string::npos) << log[2];
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    // Set aside once: the next load finds nothing wrong, and new numbers pass the damaged ones.
    log.clear();
    EXPECT_EQ(store.LoadAll().size(), 2u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(store.Add(PieceOfLevel(4)), "piece-000011.json");
}

TEST_F(PieceStoreTest, AKillWhileSavingLeavesTheOldPiecesOrTheNewOneEachWhole) {
    // A child saves pieces of levels 1, 2, 3, ... as fast as it can; it is killed at a
    // different moment each round. Whatever it left must read as levels 1 … n, no gap, nothing
    // damaged; the next round goes on from there.
    int expectedNext = 1;
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PieceStore store(folder);
            for (int level = expectedNext;; ++level) store.Add(PieceOfLevel(level));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 1500 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        PieceStore store(folder);
        const std::vector<Piece> pieces = store.LoadAll();
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_FALSE(std::filesystem::exists(folder / PieceStore::kDamagedFolderName));
        ASSERT_GE(static_cast<int>(pieces.size()), expectedNext - 1);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].level, static_cast<int>(pieces.size() - i)) << "a gap or a partial piece";
        }
        expectedNext = static_cast<int>(pieces.size()) + 1;
        std::error_code noFolderYet;
        for (const auto& entry : std::filesystem::directory_iterator(folder, noFolderYet)) {
            EXPECT_TRUE(PieceStore::IsPieceName(entry.path().filename().string()))
                << "left behind: " << entry.path();
        }
    }
    EXPECT_GT(expectedNext, 1) << "the child never saved a piece";
}

}  // namespace
}  // namespace turnery
