// The zero contour of a function sampled on a grid (marching squares), and the joining of the
// contour's segments so that segments that touch follow each other.
//
// A grid of N x N cells holds (N + 1) x (N + 1) samples, stored by x index, then y index:
// sample (i, j) at [i * (N + 1) + j]. Corner k of a cell counts counterclockwise from its lower
// left: 0 = (i, j), 1 = (i + 1, j), 2 = (i + 1, j + 1), 3 = (i, j + 1); edge k joins corner k and
// corner (k + 1) mod 4. A corner is inside when its value is below 0 (exactly 0 is outside). A
// cell's case, the sum of 2^k over its inside corners, picks its segments from a fixed table;
// the two saddle cases (5 and 10) take fixed pairs of edges, with no test of the cell's centre.
// A crossing lies on a hundredth of its edge, measured from the edge's first corner.
//
// The join takes the segments (two points each) and gives the same points in pairs again, in
// chains: a chain starts with one segment, then again and again the first segment of the list
// with an end that touches a node of the output goes in next to the first such node (before
// the node's segment when the node is its first end, after it when it is its second), turned so
// that its touching end meets that node. When no segment touches any more, the next chain
// starts from the last segment left. The first chain's segment is turned round; every later
// one keeps its direction. Points touch when they lie less than ContourTouchDistance apart.
//
// The join is linear in the number of segments for contours (an index of the segment ends by
// small squares of the plane, and labels that keep the order of a chain): the segments that
// touch a chain wait in a heap of a few entries. Only points that crowd into one square of
// ContourTouchDistance cost more. Nothing here allocates once its buffers have grown.
#pragma once

#include "scene/VectorGeometry.h"

#include <cstdint>
#include <vector>

namespace Geometry {

// One grid sample: its position and the function's value there.
struct TContourSample {
  float X = 0, Y = 0, Z = 0, V = 0;
};

// The case of a cell from its corners 0 .. 3.
int ContourCase(const TContourSample& C0, const TContourSample& C1, const TContourSample& C2,
                const TContourSample& C3);
// The crossing on the edge from A to B: A when their values differ by less than
// ContourFlatEdge, else A + t (B - A) with t = A.v / (A.v - B.v) rounded to 2 decimals (halves
// to even). Computed in double.
TAffineVector InterpolateEdge(const TContourSample& A, const TContourSample& B);
// Appends the cell's segments, two points each, in the order of the table; answers how many.
int AddCellSegments(const TContourSample& C0, const TContourSample& C1, const TContourSample& C2,
                    const TContourSample& C3, std::vector<TAffineVector>& Segments);
// The segments of every cell of a grid of N x N cells, rows of cells from the bottom and cells
// from the left, appended to Segments. Nothing for N < 1.
void TraceContour(const TContourSample* Grid, int N, std::vector<TAffineVector>& Segments);

// A and B lie less than ContourTouchDistance apart (in double, from the singles).
bool ContourPointsTouch(const TAffineVector& A, const TAffineVector& B);

// The join, with buffers kept from one join to the next.
class TSegmentJoiner {
public:
  // Output := the points of Segments (pairs; an odd last point is left out) in joined order;
  // Chains := the index in Output of each chain's first point. Output must not be Segments.
  void Join(const std::vector<TAffineVector>& Segments, std::vector<TAffineVector>& Output,
            std::vector<int>& Chains);
  // The segment ends the last join examined for nearness (benchmarks: about the same number per
  // segment for any count of segments).
  std::size_t EndsVisited() const { return Visited; }

private:
  static constexpr int None = -1;
  // The square of the index a coordinate falls in; the squares of the coordinates that touch C
  // (one or two); the bucket of a square.
  static std::int64_t SquareOf(float C);
  static void SquaresNear(float C, std::int64_t& Low, std::int64_t& High);
  std::size_t BucketOf(std::int64_t SX, std::int64_t SY) const;
  void BuildIndex(const std::vector<TAffineVector>& Segments);
  // Calls Visit(end) for every end in the buckets of the squares near P (an end may come twice
  // when two of the squares share a bucket).
  template <class F> void ForEndsNear(const TAffineVector& P, F&& Visit) const;
  // Queues every segment left with an end touching P; answers the placed end touching P that
  // comes first in the output, or None.
  int QueueTouching(const TAffineVector& P);
  // Places segment S as a new chain, First its first node.
  void StartChain(int S, int First);
  // Places segment S before (After false) or after segment At, First its first node.
  void Insert(int S, int First, int At, bool After);
  void Relabel(int Chain);

  const std::vector<TAffineVector>* Points = nullptr;
  mutable std::size_t Visited = 0;
  // The index: the ends by buckets of squares (squares that share a bucket share its list;
  // the distance test sorts them out), a power of two of buckets.
  std::vector<int> Buckets;       // the bucket's first end, or None
  std::vector<int> NextInBucket;  // by end
  std::size_t BucketMask = 0;
  // By segment, in one record (the join visits segments far apart in the list): its state,
  // its chain, its label in the chain, its neighbours in the chain and which end is its first
  // node.
  enum TState : unsigned char { Left, Queued, Placed };
  struct TPlace {
    std::int64_t Label = 0;
    int Chain = None;
    int Prev = None, Next = None;
    int FirstEnd = None;
    TState State = Left;
  };
  std::vector<TPlace> Place;
  std::vector<int> Heads;  // by chain
  std::vector<int> Waiting;  // a min-heap of segment numbers
};

}  // namespace Geometry
