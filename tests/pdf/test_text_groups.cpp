// SPDX-License-Identifier: MIT
#include <QtTest>
#include <string>

#include "pdf/text_groups.h"

using namespace tolvane::print;

namespace {

constexpr TextStyle kDigits{0, 285, 100};
constexpr TextStyle kSigns{2, 285, 100};

}  // namespace

// A show straight above or below the one before it in its style moves there
// with ' and the lead set once; any other move, or a show that is no string,
// keeps Td.
class TestTextGroups : public QObject {
  Q_OBJECT

 private slots:
  void movesByLeadOnlyStraightUpOrDown() {
    TextGroups groups;
    // 7 over 24, then 3 over 5 with the same step: one lead for both.
    groups.showPictureGlyph(kDigits, 100, 500, 50, 'a');
    groups.showPictureGlyph(kDigits, 100, 956, 50, 'b');
    groups.showPictureGlyph(kDigits, 150, 956, 50, 'c');
    // Straight up, against the lead: Td; beside: Td; another step than the lead: Td.
    groups.showPictureGlyph(kDigits, 400, 500, 50, 'd');
    groups.showPictureGlyph(kDigits, 400, 44, 50, 'e');
    groups.showPictureGlyph(kDigits, 420, 200, 50, 'f');
    groups.showPictureGlyph(kDigits, 420, 300, 50, 'g');
    TextState state;
    std::string out;
    groups.writeTo(out, state);
    QCOMPARE(out, std::string("/D 285 Tf\n"
                              "456 TL\n"
                              "100 -500 Td (a) Tj\n"
                              "(bc)'\n"
                              "300 456 Td (d) Tj\n"
                              "0 456 Td (e) Tj\n"
                              "20 -156 Td (f) Tj\n"
                              "0 -100 Td (g) Tj\n"));
    QCOMPARE(state.lead, 456);
    QCOMPARE(state.x, 420);
    QCOMPARE(state.y, 300);
    // The next text part starts from its state: the lead is not set again.
    groups.showPictureGlyph(kDigits, 420, 300, 50, 'h');
    groups.showPictureGlyph(kDigits, 420, 756, 50, 'i');
    out.clear();
    groups.writeTo(out, state);
    QCOMPARE(out, std::string("0 0 Td (h) Tj\n(i)'\n"));
  }

  void upwardLeadAndTheStateCarried() {
    TextGroups groups;
    groups.show(kSigns, 10, 1000, "<000d> Tj");
    groups.show(kSigns, 10, 544, "<000e> Tj");
    // An array show cannot go with ': it moves by Td.
    groups.show(kSigns, 10, 88, "[<0001> 20 <0002>] TJ");
    TextState state;
    state.font = 2;
    state.size = 285;
    state.lead = -456;  // set already: not written again
    std::string out;
    groups.writeTo(out, state);
    QCOMPARE(out, std::string("10 -1000 Td <000d> Tj\n"
                              "<000e>'\n"
                              "0 456 Td [<0001> 20 <0002>] TJ\n"));
  }
};

QTEST_GUILESS_MAIN(TestTextGroups)
#include "test_text_groups.moc"
