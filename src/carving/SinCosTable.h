#pragma once
// SinCosTable: process-wide sine and cosine tables for the revolved workpiece mesh.
//
//   SinCosTable::Calculate(50);          // once; later calls keep the first tables
//   float s = SinCosTable::GetSinValue(j);  // sin(2πj/50), j = 0 … 50
//
// Index i stands for the angle i·2π/n and index n repeats index 0 up to rounding, so a ring of
// n segments reads n + 1 vertices without wrapping. The tables are built once per process.

#include <span>
#include <vector>

namespace turnery {

class SinCosTable {
  public:
    /// Builds both tables with n + 1 entries (n ≥ 1) unless they are already built.
    static void Calculate(int n);

    /// sin of the angle of index idx; throws std::out_of_range outside 0 … n or before Calculate.
    static float GetSinValue(int idx);
    /// cos of the angle of index idx; throws std::out_of_range outside 0 … n or before Calculate.
    static float GetCosValue(int idx);

    /// True once the tables are built.
    static bool Calculated() { return calculated; }
    /// Number of entries of each table (n + 1), 0 before Calculate.
    static int Count() { return static_cast<int>(sinValues.size()); }
    /// The whole sine table, for loops that have checked Count() once; empty before Calculate.
    static std::span<const float> SinValues() { return sinValues; }
    /// The whole cosine table, for loops that have checked Count() once; empty before Calculate.
    static std::span<const float> CosValues() { return cosValues; }

  private:
    static inline std::vector<float> sinValues;
    static inline std::vector<float> cosValues;
    static inline bool calculated = false;
};

}  // namespace turnery
