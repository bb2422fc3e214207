// The fixed regions of the main window: header, search bar, legend, bottom strip, general menu.
#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "client/app/artwork.h"
#include "client/app/main_window.h"
#include "client/app/theme.h"
#include "client/app/upper_case_edit.h"
#include "client/app/wait_animation.h"
#include "client/promo/gif_banner.h"
#include "client/promo/marquee.h"
#include "client/promo/startup_steps.h"
#include "client/ui/elided_label.h"
#include "client/ui/stock_state_legend.h"

namespace app {
namespace {

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

/// The width at which a grid whose columns share the room by stretch factors shows every cell at
/// its size hint.
int widthShowingAll(const QGridLayout& grid) {
    int totalStretch = 0;
    for (int c = 0; c < grid.columnCount(); ++c) {
        totalStretch += grid.columnStretch(c);
    }
    int cells = 0;
    for (int c = 0; c < grid.columnCount(); ++c) {
        int column = 0;
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (QLayoutItem* item = grid.itemAtPosition(r, c)) {
                column = std::max(column, item->sizeHint().width());
            }
        }
        const int stretch = grid.columnStretch(c);
        cells = std::max(
            cells, stretch > 0 && totalStretch > 0 ? column * totalStretch / stretch : column);
    }
    const QMargins m = grid.contentsMargins();
    return cells + m.left() + m.right() + grid.horizontalSpacing() * (grid.columnCount() - 1);
}

/// Sizes the header banner to the room the header's texts leave, up to its design width, so on a
/// narrow screen the banner gives way before the names are cut. Runs whenever the header is laid
/// out again (a resize, new texts).
class BannerGivesWay : public QObject {
public:
    BannerGivesWay(QWidget* header, QWidget* texts, QWidget* banner, int bannerWidth)
        : QObject(header), header_(header), texts_(texts), banner_(banner), width_(bannerWidth) {
        header->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
            const int others = header_->layout()->sizeHint().width() - banner_->width() -
                               texts_->sizeHint().width();
            const auto* grid = static_cast<const QGridLayout*>(texts_->layout());
            const int room = header_->width() - others - widthShowingAll(*grid);
            banner_->setFixedWidth(std::clamp(room, 0, width_));
        }
        return false;
    }

private:
    QWidget* header_;
    QWidget* texts_;
    QWidget* banner_;
    int width_;
};

/// The menu button's main part has no action of its own, so from the keyboard the keys that press
/// a button or open a drop-down (Space, Enter, Alt+Down, F4) open its menu; without this the menu
/// opened only under the mouse.
class MenuFromKeys : public QObject {
public:
    explicit MenuFromKeys(QToolButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                           key->key() == Qt::Key_Enter || key->key() == Qt::Key_F4 ||
                           (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
        if (!opens) {
            return false;
        }
        button_->showMenu();
        return true;
    }

private:
    QToolButton* button_;
};

}  // namespace

QWidget* TForm1::buildHeader() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(100);
    panel->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffffff, "
        "stop:0.55 #f1fafa, stop:1 #d5f0f1); border-bottom: 3px solid #14a0a6; }"));

    Image1 = namedLabel(QStringLiteral("Image1"), QString(), panel);
    Image1->setFixedSize(330, 100);
    Image1->setPixmap(artwork(QStringLiteral("logo"), QSize(330, 100), devicePixelRatioF()));

    auto* gridPanel = new QWidget(panel);
    gridPanel->setObjectName(QStringLiteral("GridPanel1"));
    auto* grid = new QGridLayout(gridPanel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 18);
    grid->setColumnStretch(1, 82);
    auto valueLabel = [gridPanel](const QString& name) {
        auto* label = new ui::ElidedLabel(gridPanel);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    kullanicilbl = valueLabel(QStringLiteral("kullanicilbl"));
    cariadilbl = valueLabel(QStringLiteral("cariadilbl"));
    saticilbl = valueLabel(QStringLiteral("saticilbl"));
    const QList<std::pair<QString, QLabel*>> rows = {{QStringLiteral("Kullanıcı: "), kullanicilbl},
                                                     {QStringLiteral("Firma: "), cariadilbl},
                                                     {QStringLiteral("Temsilci: "), saticilbl}};
    for (int row = 0; row < rows.size(); ++row) {
        auto* caption = new QLabel(rows[row].first, gridPanel);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setStyleSheet(QStringLiteral("color: #546e7a;"));
        rows[row].second->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        rows[row].second->setStyleSheet(QStringLiteral("color: #0d7f86;"));
        rows[row].second->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }

    // The texts that still do not fit end in "…" with a tooltip.
    RxGIFAnimator1 = new promo::GifBanner(panel);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    RxGIFAnimator1->setAccessibleName(QStringLiteral("Başlık afişi"));
    RxGIFAnimator1->setFixedSize(409, 100);
    RxGIFAnimator1->setScaledContents(true);
    new BannerGivesWay(panel, gridPanel, RxGIFAnimator1, 409);

    Button3 = new QToolButton(panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setIcon(artworkIcon(QStringLiteral("menu"), QSize(32, 32)));
    Button3->setIconSize(QSize(32, 32));
    Button3->setMenu(Genelmenu);
    Button3->setPopupMode(QToolButton::MenuButtonPopup);
    Button3->setToolTip(QStringLiteral("Menü"));
    Button3->setAccessibleName(QStringLiteral("Menü"));
    Button3->setFixedSize(72, 56);
    Button3->setStyleSheet(QStringLiteral(
        "QToolButton { background: #14a0a6; border: 1px solid #0d7f86; border-radius: 6px; }"
        "QToolButton:hover { background: #1bb3b9; }"
        "QToolButton:focus { border: 2px solid #f08a24; }"
        "QToolButton::menu-button { border-left: 1px solid #0d7f86; width: 18px; }"));
    new MenuFromKeys(Button3);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addWidget(gridPanel, 1);
    layout->addWidget(RxGIFAnimator1);
    layout->addSpacing(10);
    layout->addWidget(Button3);

    // The upper banner strip sits right under the header; it takes no room while empty.
    RxGIFAnimator2 = new promo::GifBanner(this);
    RxGIFAnimator2->setObjectName(QStringLiteral("RxGIFAnimator2"));
    RxGIFAnimator2->setAccessibleName(QStringLiteral("Üst afiş"));
    RxGIFAnimator2->setFixedHeight(0);
    RxGIFAnimator2->setScaledContents(true);
    return panel;
}

QWidget* TForm1::buildSearchBar() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedHeight(35);
    panel->setStyleSheet(
        QStringLiteral("#Panel2 { background: #eceff1; border-bottom: 1px solid #cfd8dc; }"));

    auto* image2 = namedLabel(QStringLiteral("Image2"), QString(), panel);
    image2->setPixmap(artwork(QStringLiteral("search"), QSize(26, 26), devicePixelRatioF()));

    araedit = new QLineEdit(panel);
    araedit->setObjectName(QStringLiteral("araedit"));
    araedit->setFont(uiFont(20));
    araedit->setFixedSize(340, 29);
    araedit->setPlaceholderText(QStringLiteral("Stok kodu veya adı"));
    forceUpperCase(araedit);

    auto toolButton = [panel](const QString& name, const QString& hint, const QString& icon) {
        auto* b = new QToolButton(panel);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setIcon(artworkIcon(icon, QSize(22, 22)));
        b->setIconSize(QSize(22, 22));
        b->setFixedSize(34, 29);
        b->setStyleSheet(QStringLiteral("QToolButton { padding: 2px; }"));
        return b;
    };
    SpeedButton2 =
        toolButton(QStringLiteral("SpeedButton2"), QStringLiteral("Ara"), QStringLiteral("go"));
    SpeedButton1 = toolButton(QStringLiteral("SpeedButton1"), QStringLiteral("Temizle"),
                              QStringLiteral("clear"));

    musteritus = new QPushButton(QStringLiteral("Başka Cari Seç"), panel);
    musteritus->setObjectName(QStringLiteral("musteritus"));
    musteritus->setFixedHeight(29);
    musteritus->hide();
    connect(musteritus, &QPushButton::clicked, this, &TForm1::musteritusClick);
    soncariler = new QToolButton(panel);
    soncariler->setObjectName(QStringLiteral("soncariler"));
    soncariler->setAccessibleName(QStringLiteral("Son seçilen cariler"));
    soncariler->setToolTip(QStringLiteral("Son seçilen cariler"));
    soncariler->setArrowType(Qt::DownArrow);
    soncariler->setFixedSize(24, 29);
    soncariler->setPopupMode(QToolButton::InstantPopup);
    auto* recent = new QMenu(soncariler);
    recent->setObjectName(QStringLiteral("soncarilerMenu"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentAccounts(recent); });
    soncariler->setMenu(recent);
    soncariler->hide();

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(4);
    layout->addWidget(image2);
    layout->addWidget(araedit);
    layout->addWidget(SpeedButton2);
    layout->addWidget(SpeedButton1);
    layout->addSpacing(8);
    layout->addWidget(musteritus);
    layout->addWidget(soncariler);
    for (auto [field, name] :
         {std::pair{&gifstokara, "gifstokara"}, std::pair{&gifyeniler, "gifyeniler"},
          std::pair{&gifkampanyali, "gifkampanyali"}, std::pair{&gifduyuru, "gifduyuru"},
          std::pair{&gifoncekiler, "gifoncekiler"}, std::pair{&gifekstre, "gifekstre"}}) {
        *field = new WaitAnimation(panel, QSize(28, 27));
        (*field)->setObjectName(QString::fromLatin1(name));
        (*field)->hide();
        layout->addWidget(*field);
    }
    layout->addStretch(1);
    return panel;
}

QWidget* TForm1::buildLegend() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setFixedHeight(27);
    panel->setStyleSheet(
        QStringLiteral("#Panel3 { background: #f4f6f7; border-top: 1px solid #cfd8dc; }"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui::stockStateLegend(panel));
    return panel;
}

QWidget* TForm1::buildBottomStrip() {
    // The lower banner scrolls above the news line; the strip is as high as both.
    auto* panel = new QFrame(this);
    Panel5 = panel;
    panel->setObjectName(QStringLiteral("Panel5"));
    panel->setFixedHeight(promo::kNewsLineHeight);
    const QColor strip(0x37, 0x47, 0x4f);
    panel->setStyleSheet(QStringLiteral("#Panel5 { background: #37474f; }"));

    RealTimeMarquee1 = new promo::Marquee(panel);
    RealTimeMarquee1->setObjectName(QStringLiteral("RealTimeMarquee1"));
    RealTimeMarquee1->setAccessibleName(QStringLiteral("Alt afiş"));
    RealTimeMarquee1->setColours(strip, Qt::white);
    RealTimeMarquee1->hide();
    Image3 = namedLabel(QStringLiteral("Image3"), QString(), panel);
    Image3->hide();

    kayanyazi = new promo::Marquee(panel);
    kayanyazi->setObjectName(QStringLiteral("kayanyazi"));
    kayanyazi->setAccessibleName(QStringLiteral("Kayan yazı"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(24);
    kayanyazi->setFont(arial);
    kayanyazi->setFixedHeight(promo::kNewsLineHeight);
    kayanyazi->setColours(strip, Qt::white);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RealTimeMarquee1);
    layout->addWidget(kayanyazi);
    return panel;
}

void TForm1::buildGeneralMenu() {
    Genelmenu = new QMenu(this);
    Genelmenu->setObjectName(QStringLiteral("Genelmenu"));
    auto item = [this](const QString& name, const QString& caption) {
        QAction* a = Genelmenu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    M1 = item(QStringLiteral("M1"), QStringLiteral("Mail Gönder"));
    Genelmenu->addSeparator();
    N4 = item(QStringLiteral("N4"), QStringLiteral("Şifre Değiştirme İsteği"));
    Genelmenu->addSeparator();
    webadresi1 = item(QStringLiteral("webadresi1"), QString());
    Genelmenu->addSeparator();
    G1 = item(QStringLiteral("G1"), QStringLiteral("Çıkış"));
    Genelmenu->addSeparator();
    R1 = item(QStringLiteral("R1"), QStringLiteral("Raporlar"));
    R1->setVisible(false);
    connect(M1, &QAction::triggered, this, &TForm1::M1Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(webadresi1, &QAction::triggered, this, &TForm1::webadresi1Click);
    connect(G1, &QAction::triggered, this, &TForm1::G1Click);
    connect(R1, &QAction::triggered, this, &TForm1::R1Click);
}

}  // namespace app
