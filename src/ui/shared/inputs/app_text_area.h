#pragma once

#include <QWidget>

class QPlainTextEdit;

// A multi-line text field with its label over it, decorated like `appInput`:
// it shows `minLines` lines, grows with its text up to `maxLines` and scrolls
// beyond that.
class AppTextArea : public QWidget {
    Q_OBJECT
public:
    AppTextArea(const QString& label, int minLines, int maxLines, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return field_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToText();

    QPlainTextEdit* field_;
    int minLines_;
    int maxLines_;
};
