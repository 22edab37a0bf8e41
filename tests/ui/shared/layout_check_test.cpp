// The check every gallery runs: it must name what is cut and let pass what
// fits or shortens itself on purpose.
#include "support/layout_check.h"
#include "kit_fixture.h"
#include "ui/shared/text/app_label.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

// At 380 px this text fits on one line and at 80 px it does not. The host has no title of its own,
// yet the expected fault names the window by this same text.
constexpr auto kLongName = "Filtro de aceite para motor Toyota Hilux 2.4";

// One layout built inside a 400 x 200 host. The fault is matched as a substring, so a case fixes
// just the part of the sentence that matters to it.
struct Case {
    const char* what;
    std::function<void(QWidget* host)> build;
    // Part of the fault's sentence, or empty when the host must pass.
    QString fault;
};

// The host owns the label. The geometry is set by hand, with no layout, so the label keeps a width
// too small for its text.
QLabel* narrowLabel(QWidget* host, int width) {
    auto* label = new QLabel(kLongName, host);
    label->setGeometry(10, 10, width, 30);
    return label;
}

}  // namespace

class LayoutCheckTest : public KitTest {};

TEST_F(LayoutCheckTest, NamesWhatIsCutAndPassesWhatFits) {
    // The sizes make each fault certain: the two texts span y 10 to 34 and 20 to 44 and so share
    // 14 px, and the child starting at 300 with a width of 200 ends at 500 in a host 400 wide.
    const QList<Case> cases = {
        {"a label as wide as its text", [](QWidget* host) { narrowLabel(host, 380); }, {}},
        {"a label too narrow for its text", [](QWidget* host) { narrowLabel(host, 80); },
         QStringLiteral("QLabel at (10,10 80x30) in the window \"%1\": needs").arg(kLongName)},
        {"a label that cuts itself with an ellipsis",
         [](QWidget* host) {
             // Same 80 x 30 box as the failing QLabel; it passes because this label shortens its
             // own text to one line.
             auto* label = new AppLabel(kLongName, {}, host);
             label->setMaxLines(1);
             label->setGeometry(10, 10, 80, 30);
         },
         {}},
        {"a wrapped label without the height of its lines",
         [](QWidget* host) {
             // Wrapping takes away the fault in width, but at 120 px the text needs more lines
             // than 30 px can hold, so the sentence is about height.
             auto* label = narrowLabel(host, 120);
             label->setWordWrap(true);
         },
         QStringLiteral("px high")},
        {"a button too narrow for its text",
         [](QWidget* host) {
             (new QPushButton("Cobrar L 1,250.00", host))->setGeometry(0, 0, 40, 32);
         },
         QStringLiteral("QPushButton at (0,0 40x32) in the window \"Cobrar L 1,250.00\"")},
        {"two texts on top of each other",
         [](QWidget* host) {
             (new QLabel("Efectivo", host))->setGeometry(10, 10, 120, 24);
             (new QLabel("Tarjeta", host))->setGeometry(10, 20, 120, 24);
         },
         QStringLiteral("overlaps QLabel \"Tarjeta\"")},
        {"a child out of its parent",
         [](QWidget* host) { (new QWidget(host))->setGeometry(300, 10, 200, 20); },
         QStringLiteral("sticks out of its parent (400 x 200)")},
        {"a scroll area that scrolls sideways",
         [](QWidget* host) {
             auto* area = new QScrollArea(host);
             area->setGeometry(0, 0, 200, 150);
             auto* wide = new QWidget;
             wide->setFixedSize(600, 100);
             area->setWidget(wide);
         },
         QStringLiteral("scrolls sideways")},
    };
    // Each case gets a fresh host, so faults cannot leak between cases. It is shown and settled
    // before the check, since sizes are final only then.
    for (const Case& c : cases) {
        QWidget host;
        host.resize(400, 200);
        c.build(&host);
        host.show();
        settleLayouts();
        const QString faults = layoutFaults(&host).join('\n');
        if (c.fault.isEmpty())
            EXPECT_TRUE(faults.isEmpty()) << c.what << ":\n" << faults.toStdString();
        else
            EXPECT_TRUE(faults.contains(c.fault))
                << c.what << ": expected \"" << c.fault.toStdString() << "\" in:\n"
                << faults.toStdString();
    }
}
