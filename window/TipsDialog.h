// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first-run tips: a rounded light-blue dialog with the clock picture, the
// caption "Tindra", one tip and one "OK" button.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace tindra {

// Shows one text modally and returns the dialog's result: 1 for its button,
// anything else when it was closed another way. Tests script it.
class MessageDialog
{
public:
    virtual ~MessageDialog() = default;
    virtual int Execute(const QString& text) = 0;
};

class TAdvSmoothMessageDialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int OkResult = 1;

    explicit TAdvSmoothMessageDialog(QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString Text() const;
    QPushButton* Button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* text_;
    QPushButton* button_;
};

class SmoothMessageDialogRunner final : public MessageDialog
{
public:
    int Execute(const QString& text) override;
};

// The first start's tips, one after the other, until the user closes one
// another way than by its button or ending() says the program is ending.
void ShowFirstStartTips(MessageDialog& dialog, const std::function<bool()>& ending);

} // namespace tindra
