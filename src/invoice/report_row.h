#pragma once

#include <QString>

// One line of a label-and-value report (the cash cuts). A row labelled "---"
// is drawn as a divider.
struct ReportRow {
    static inline const QString kDivider = QStringLiteral("---");

    QString label;
    bool strong = false;
    QString value;

    static ReportRow divider() { return {kDivider, false, {}}; }
    bool isDivider() const { return label == kDivider; }
    bool operator==(const ReportRow& other) const = default;
};
