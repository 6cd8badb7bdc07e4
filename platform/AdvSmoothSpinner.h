// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spinner of value columns, each a drum of numbers turned by wheel, drag, click or keys,
// with the chosen value of every column on one highlighted row.

#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace tindra {

class THintBalloon;

struct TAdvSmoothSpinnerColumn
{
    int RangeFrom = 0;
    int RangeTo = 0;
    int Step = 1;
    QString ValueFormat = QStringLiteral("%d"); // "%d" stands for the number, "%%" for "%"
    bool Cyclic = false;                        // past one end the drum goes on at the other
    QString Caption;                            // what the column holds, for screen readers
};

class TAdvSmoothSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit TAdvSmoothSpinner(QWidget* parent = nullptr);
    ~TAdvSmoothSpinner() override;

    int addColumn(const TAdvSmoothSpinnerColumn& column);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    const TAdvSmoothSpinnerColumn& column(int index) const { return columns_.at(index).settings; }

    // The program's own assignment: shown at once and announced to nobody. A value that is
    // not on the column's range and step is ignored.
    int selectedValue(int column) const;
    void setSelectedValue(int column, int value);
    // The program's own change of a column's last value: the selection stays, or goes to the
    // new end when it lay past it.
    void setRangeTo(int column, int to);
    // The selected value as the column shows it.
    QString valueText(int column) const;
    // As if the user turned the drum there (assistive technology does it for them):
    // announced like the wheel's turns. Values off the range and step are ignored.
    void selectValueByUser(int column, int value);
    // Whole steps by the user; cyclic columns go on past their ends.
    void stepByUser(int column, int steps);

    // "title|body", shown in a balloon when the pointer rests on the spinner.
    void setHint(const QString& hint);
    QString hint() const { return hint_; }
    THintBalloon* balloon() const { return balloon_; }

    // Geometry, apart from painting so that tests and hit-testing share it.
    QRect columnRect(int column) const;
    QRect selectedRowRect() const;
    int rowHeight() const;
    int columnAt(const QPoint& pos) const;

    // The column the keyboard turns; Left and Right move it, Up and Down turn it.
    int currentColumn() const { return current_; }
    void setCurrentColumn(int column);
    bool isScrolling() const { return scrollTimer_.isActive(); }

signals:
    // Only for the user's own wheel, mouse and keyboard input.
    void selectedValueChangedByUser(int column, int value);
    void pointerEntered();
    void pointerLeft();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Column
    {
        TAdvSmoothSpinnerColumn settings;
        int index = 0;     // of the selected value, 0 .. count-1
        double shown = 0;  // the drum's position in rows; unbounded on cyclic columns
        double target = 0; // where the drum is scrolling to
        int count() const;
        int valueAt(int index) const;
    };

    void typeDigit(int digit);
    void selectByUser(int column, int index, double fromShown);
    void paintColumn(QPainter& p, int column) const;
    void paintNumbers(QPainter& p, int column, const QRect& clip) const;
    void scrollTick();

    std::vector<Column> columns_;
    int current_ = 0;
    int wheelRemainder_ = 0;
    QTimer scrollTimer_;
    QString hint_;
    THintBalloon* balloon_ = nullptr;
    // Digits typed in a row into the current column; a pause starts a new number.
    int typed_ = -1;
    int typedDigits_ = 0;
    QTimer typedTimer_;

    // A press on a column becomes a drag once it moves far enough, else a click on a row.
    int pressColumn_ = -1;
    QPoint pressPos_;
    double pressShown_ = 0;
    bool dragging_ = false;
};

} // namespace tindra
