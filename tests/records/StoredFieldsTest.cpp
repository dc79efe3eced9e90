// Rows whose stored fields are listed when compiling load them in
// straight-line code: the values, and the place where damaged data is
// refused, are those of the field-by-field reading of the layout.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "records/MxElement.h"
#include "records/MxForce.h"
#include "records/MxMass.h"
#include "records/MxNode.h"
#include "records/MxPLoad.h"
#include "support/TestBytes.h"

namespace {

// What a load left: the row's stored bytes, or the position of the refusal.
struct Outcome {
  std::optional<std::string> stored;
  size_t refusedAt = 0;
  bool operator==(const Outcome&) const = default;
};

template <class Row, class Read>
Outcome LoadWith(const std::string& bytes, Read read) {
  vorn::CArchive ar = vorn::CArchive::Over(bytes);
  Row row;
  try {
    read(row, ar);
  } catch (const vorn::ArchiveError&) {
    return {std::nullopt, ar.Position()};
  }
  vorn::CArchive out;
  row.Serialize(out);
  return {out.Bytes(), ar.Position()};
}

// The row's own load, and the reading of the layout one field at a time.
template <class Row>
Outcome Loaded(const std::string& bytes) {
  return LoadWith<Row>(bytes, [](Row& row, vorn::CArchive& ar) { row.Serialize(ar); });
}
template <class Row>
Outcome LoadedFieldByField(const std::string& bytes) {
  return LoadWith<Row>(bytes, [](Row& row, vorn::CArchive& ar) {
    row.CMxRecord::Serialize(ar);
    for (const Field<Row>& field : Row::Layout().stored) field.Serialize(ar, row);
  });
}

// A real of random bits that is a number, or an edge value.
double RandomFinite(std::mt19937_64& random) {
  static const double edges[] = {0.0, -0.0, DBL_MIN, -DBL_MAX, DBL_MAX, std::numeric_limits<double>::denorm_min(), 1.0};
  if (random() % 4 == 0) return edges[random() % std::size(edges)];
  for (;;) {
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) return value;
  }
}

// The record base and every stored field with random values; `special`
// puts the given real into the stored real of that index.
template <class Row>
std::string RandomRecord(std::mt19937_64& random, int special = -1, double value = 0.0) {
  ByteBuilder b;
  b.Base();
  int real = 0;
  for (const Field<Row>& field : Row::Layout().stored) {
    if (field.Bytes() == 4) {
      b.I(static_cast<int32_t>(random()));
      continue;
    }
    b.D(real++ == special ? value : RandomFinite(random));
  }
  return b.bytes;
}

template <class Row>
int RealCount() {
  int count = 0;
  for (const Field<Row>& field : Row::Layout().stored) count += field.Bytes() == 8 ? 1 : 0;
  return count;
}

template <class Row>
void ExpectLoadsAsFieldByField() {
  std::mt19937_64 random(20261215);
  for (int trial = 0; trial < 200; ++trial) {
    const std::string bytes = RandomRecord<Row>(random);
    const Outcome loaded = Loaded<Row>(bytes);
    ASSERT_TRUE(loaded.stored.has_value());
    // The row stores again the bytes it was loaded from.
    ASSERT_EQ(*loaded.stored, bytes) << trial;
    ASSERT_EQ(loaded, LoadedFieldByField<Row>(bytes)) << trial;
  }
  // A real that is no number is refused where the field-by-field reading refuses it.
  const double notNumbers[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
  for (int real = 0; real < RealCount<Row>(); ++real) {
    for (double notNumber : notNumbers) {
      const std::string bytes = RandomRecord<Row>(random, real, notNumber);
      const Outcome loaded = Loaded<Row>(bytes);
      EXPECT_FALSE(loaded.stored.has_value()) << real;
      EXPECT_EQ(loaded, LoadedFieldByField<Row>(bytes)) << real;
    }
  }
  // Data cut anywhere in the fields.
  const std::string whole = RandomRecord<Row>(random);
  for (size_t cut = 8; cut < whole.size(); ++cut) {
    const Outcome loaded = Loaded<Row>(whole.substr(0, cut));
    EXPECT_FALSE(loaded.stored.has_value()) << cut;
    EXPECT_EQ(loaded, LoadedFieldByField<Row>(whole.substr(0, cut))) << cut;
  }
}

}  // namespace

TEST(StoredFields, ListedRowsLoadAsTheFieldByFieldReadingOfTheirLayout) {
  ExpectLoadsAsFieldByField<CMxNode>();
  ExpectLoadsAsFieldByField<CMxElement>();
  ExpectLoadsAsFieldByField<CMxForce>();
  ExpectLoadsAsFieldByField<CMxPLoad>();
  ExpectLoadsAsFieldByField<CMxMass>();
}

TEST(StoredFields, WrittenOutRecordsLoadIntoTheirFields) {
  // Integers and reals interleaved, in the order of the archive.
  CMxNode node;
  vorn::CArchive nodeBytes(
      ByteBuilder().Base().I(7).D(1.5).D(-2.25).D(3.0).I(9).I(1).D(0.5).D(-0.0).D(1e300).bytes);
  node.Serialize(nodeBytes);
  EXPECT_TRUE(nodeBytes.AtEnd());
  EXPECT_EQ(node.m_nNo, 7);
  EXPECT_EQ(node.m_dX, 1.5);
  EXPECT_EQ(node.m_dY, -2.25);
  EXPECT_EQ(node.m_dZ, 3.0);
  EXPECT_EQ(node.m_nEnd, 9);
  EXPECT_EQ(node.m_nInc, 1);
  EXPECT_EQ(node.m_dDX, 0.5);
  EXPECT_TRUE(node.m_dDY == 0.0 && std::signbit(node.m_dDY));
  EXPECT_EQ(node.m_dDZ, 1e300);

  CMxPLoad load;
  vorn::CArchive loadBytes(Hex("00000000 00000000  02000000 0a000000 ffffffff  000000000000f03f 00000000000000c0"
                               "0000000000000000 000000000000e03f  14000000 02000000"));
  load.Serialize(loadBytes);
  EXPECT_TRUE(loadBytes.AtEnd());
  EXPECT_EQ(load.m_nLoad, 2);
  EXPECT_EQ(load.m_nElem, 10);
  EXPECT_EQ(load.m_nDir, -1);
  EXPECT_EQ(load.m_dLoadI, 1.0);
  EXPECT_EQ(load.m_dLoadJ, -2.0);
  EXPECT_EQ(load.m_dPosI, 0.0);
  EXPECT_EQ(load.m_dPosJ, 0.5);
  EXPECT_EQ(load.m_nEnd, 20);
  EXPECT_EQ(load.m_nInc, 2);
}
