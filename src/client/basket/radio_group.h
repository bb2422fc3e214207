#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace basket {

/// A titled group of radio buttons, one per entry, each entry carrying an integer id. Unlike a
/// plain button group it can have no entry selected (index -1).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& title, QWidget* parent = nullptr);

    void clear();
    void addItem(const QString& name, int id);
    int count() const { return int(buttons_.size()); }
    int itemIndex() const;  ///< -1 when none is selected
    void setItemIndex(int index);
    int itemId(int index) const;
    QString itemText(int index) const;
    QRadioButton* button(int index) const { return buttons_.at(index); }

Q_SIGNALS:
    /// The user chose an entry (by mouse or keyboard).
    void clicked();

private:
    QVBoxLayout* layout_;
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
    QList<int> ids_;
};

}  // namespace basket
