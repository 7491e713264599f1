#pragma once
// PagerPhysics: the arithmetic of the level menu's paging, free of the engine.
//
// The scroll position v runs from 0 to 1; with P pages, scroll index i (0 … P − 1) sits at
// i / (P − 1) and shows page i + 1, or page P − i when the pages are mirrored (a vertical menu
// read top to bottom). Letting go glides to the index nearest to v, where every index but the
// one the view last settled on counts its distance divided by the sensitivity: a sensitivity
// above 1 leans towards leaving the current page. The glide is a straight-line blend each
// physics step by frame time × speed, and it settles within kSettleDistance.
//
// A menu of one page has every position at 0 and shows page 1 (the formulas above would divide
// by P − 1 = 0).
//
//   int target = PagerPhysics::RecoilTarget(0.3f, 5, 0, 5.0f);         // 1: page 2
//   v = PagerPhysics::Blend(v, PagerPhysics::IndexPosition(target, 5), dt, speed);

namespace turnery {

class PagerPhysics {
  public:
    /// Distance of the scroll position from its target below which a glide has arrived.
    static constexpr float kSettleDistance = 0.001f;

    /// Scroll position of index `index` among `pageCount` pages: index / (pageCount − 1), 0
    /// for a single page.
    static float IndexPosition(int index, int pageCount);
    /// The index the view glides to when let go at `position`, `settledIndex` being the one it
    /// last settled on (see the header comment). The first of equal distances wins.
    static int RecoilTarget(float position, int pageCount, int settledIndex, float sensitivity);
    /// `position` moved towards `target` by the fraction dt × speed, clamped to 0 … 1.
    static float Blend(float position, float target, float dt, float speed);
    /// True when `position` is within kSettleDistance of `target`.
    static bool Arrived(float position, float target);
    /// The continuous page number (1-based) at a scroll position; 1 for a single page.
    static float PageAtPosition(float position, int pageCount, bool mirrored);
    /// The page number shown at a scroll index.
    static float PageAtIndex(int index, int pageCount, bool mirrored);
    /// Rounds to the nearest whole number, halves to the even one (2.5 → 2, 3.5 → 4).
    static float RoundHalfEven(float value);
    /// The scroll index that shows page `page`: page − 1, or pageCount − page when mirrored.
    static int IndexOfPage(int page, int pageCount, bool mirrored);
    /// The position a page change of `pageDelta` from page `page` asks for: the position of
    /// the index showing page + pageDelta, (page + pageDelta − 1) / (pageCount − 1) unmirrored;
    /// it may lie outside 0 … 1. 0 for a single page.
    static float ChangePagePosition(int page, int pageDelta, int pageCount, bool mirrored);
};

}  // namespace turnery
