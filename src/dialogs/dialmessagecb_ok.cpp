#include "dialogs/dialmessagecb_ok.h"

#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/fichiersui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int LargeurClient = 440;
constexpr int HauteurClient = 143;
// The box's designed height counts a caption bar and a frame; the client
// area is that much smaller.
constexpr int HauteurCadreFenetre = 29;

QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& texte, const char* genre, int x, int y)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    if (genre)
        b->setProperty(ProprieteGenreGlyphe, QString::fromLatin1(genre));
    b->setGeometry(x, y, 75, 25);
    return b;
}

}  // namespace

TDialMessageCB_OK::TDialMessageCB_OK(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DialMessageCB_OK"));
    setWindowTitle(QStringLiteral("Confirmation"));
    // The box's face is not installed here: the application's font at its size.
    QFont f = QApplication::font();
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(LargeurClient, HauteurClient);

    Lab = new QLabel(this);
    Lab->setObjectName(QStringLiteral("Lab"));
    Lab->move(72, 21);
    ImConfirm = new QLabel(this);
    ImConfirm->setObjectName(QStringLiteral("ImConfirm"));
    ImConfirm->setGeometry(16, 8, 32, 32);
    ImConfirm->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    ImWarning = new QLabel(this);
    ImWarning->setObjectName(QStringLiteral("ImWarning"));
    ImWarning->setGeometry(16, 54, 32, 32);
    ImWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    CB = new QCheckBox(QStringLiteral("Ne plus me prévenir à l'avenir"), this);
    CB->setObjectName(QStringLiteral("CB"));
    CB->move(72, 50);
    CB->resize(CB->sizeHint());
    BtnOK = Bouton(this, QStringLiteral("BtnOK"), QStringLiteral("OK"), "Ok", 182, 80);
    BtnYes = Bouton(this, QStringLiteral("BtnYes"), QStringLiteral("Oui"), nullptr, 142, 110);
    BtnNo = Bouton(this, QStringLiteral("BtnNo"), QStringLiteral("Non"), nullptr, 223, 110);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TDialMessageCB_OK::reject()
{
    done(mrCancel);
}

void TDialMessageCB_OK::keyPressEvent(QKeyEvent* e)
{
    // Escape answers No when No is offered; otherwise only the buttons (or
    // the window's close button) end the box.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (BtnNo->isVisible())
            BtnNo->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDialMessageCB_OK::showEvent(QShowEvent* e)
{
    // Centred at the program's show only: brought back from the minimised
    // state, the message stays where it was.
    if (!e->spontaneous()) {
        ChargerGlyphesBoutons(this);
        if (const QScreen* ecran = screen()) {
            const QRect r = ecran->availableGeometry();
            move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
        }
    }
    QDialog::showEvent(e);
}

bool MessageDlgCB_OK(QWidget* owner, const QString& message, int nbLignes, TMsgDlgType type, TMsgDlgButtons buttons,
                     int& modalResult)
{
    TDialMessageCB_OK dlg(owner);
    dlg.Lab->setText(message);
    dlg.Lab->adjustSize();

    // The check box and the buttons go down by the message's lines.
    const int decalage = nbLignes * QFontMetrics(dlg.Lab->font()).height();
    dlg.CB->move(dlg.CB->x(), dlg.CB->y() + decalage);
    dlg.BtnOK->move(dlg.BtnOK->x(), dlg.BtnOK->y() + decalage);
    dlg.BtnYes->move(dlg.BtnYes->x(), dlg.BtnOK->y());
    dlg.BtnNo->move(dlg.BtnNo->x(), dlg.BtnOK->y());
    const int hauteurFenetre = dlg.BtnOK->y() + dlg.Lab->y() + dlg.BtnOK->height() + 16;
    dlg.setFixedSize(LargeurClient,
                     std::max(hauteurFenetre - HauteurCadreFenetre, dlg.BtnOK->y() + dlg.BtnOK->height()));

    if (buttons == mbOK) {
        dlg.BtnYes->hide();
        dlg.BtnNo->hide();
    } else if (buttons == mbYesNo) {
        dlg.BtnOK->hide();
    }
    // The first offered of OK and Yes answers Enter.
    (dlg.BtnOK->isVisibleTo(&dlg) ? dlg.BtnOK : dlg.BtnYes)->setDefault(true);

    if (type == mtWarning) {
        dlg.setWindowTitle(QStringLiteral("Avertissement"));
        dlg.ImConfirm->hide();
        dlg.ImWarning->show();
        dlg.ImWarning->move(dlg.ImWarning->x(), 10);
    } else if (type == mtConfirmation) {
        dlg.setWindowTitle(QStringLiteral("Confirmation"));
        dlg.ImConfirm->show();
        dlg.ImConfirm->move(dlg.ImConfirm->x(), 10);
        dlg.ImWarning->hide();
    } else if (type == mtInformation) {
        // A notice is neither a question nor a warning: one picture, the
        // information one, in the question's place.
        dlg.ImConfirm->setPixmap(dlg.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
        dlg.ImConfirm->show();
        dlg.ImConfirm->move(dlg.ImConfirm->x(), 10);
        dlg.ImWarning->hide();
    }

    modalResult = ExecuterModal(dlg);
    return dlg.CB->isChecked();
}
