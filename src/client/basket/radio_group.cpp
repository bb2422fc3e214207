#include "client/basket/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace basket {

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), layout_(new QVBoxLayout(this)), group_(new QButtonGroup(this)) {
    setAccessibleName(title);
    layout_->setContentsMargins(6, 4, 6, 4);
    layout_->setSpacing(2);
    layout_->addStretch();
    connect(group_, &QButtonGroup::idClicked, this, [this] { Q_EMIT clicked(); });
}

void RadioGroup::clear() {
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    ids_.clear();
}

void RadioGroup::addItem(const QString& name, int id) {
    auto* b = new QRadioButton(name, this);
    b->setObjectName(objectName() + QString::number(buttons_.size()));
    b->setAccessibleName(title() + u": "_qs + name);
    // Buttons come after the window is built: they take their place in the Tab order here, after
    // the control before the group, not at the end of the window's.
    QWidget* before = buttons_.isEmpty() ? nullptr : buttons_.last();
    for (QWidget* w = previousInFocusChain(); !before && w && w != this && w != window();
         w = w->previousInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            before = w;
    }
    if (before)
        QWidget::setTabOrder(before, b);
    group_->addButton(b, int(buttons_.size()));
    layout_->insertWidget(int(buttons_.size()), b);
    buttons_ << b;
    ids_ << id;
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < count()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; let go of it for a moment.
    if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

int RadioGroup::itemId(int index) const {
    return ids_.at(index);
}

QString RadioGroup::itemText(int index) const {
    return buttons_.at(index)->text();
}

}  // namespace basket
