#pragma once
// LevelResult: what a passed level writes into its menu record.
//
// A pass marks the level won, keeps the best score (the accuracy in percent) and raises the
// stars by the accuracy: one above 0.5, two above 0.7, three above 0.85. Stars only rise, and
// a rise makes the menu play the star animation the next time it shows the level.
//
//   LevelResult::RecordPass(3, 0.78f);   // Lvl3: won, score 78 (if better), 2 stars (if more)

namespace turnery {

class LevelResult {
  public:
    /// Stars an accuracy (0 … 1) earns: 0 to 3.
    static int StarsFor(float accuracy);
    /// Writes the pass of level `levelNum` with `accuracy` (0 … 1) into its record, creating
    /// the record (locked, as a fresh one is) when the level was never shown.
    static void RecordPass(int levelNum, float accuracy);
};

}  // namespace turnery
