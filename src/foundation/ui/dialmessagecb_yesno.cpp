/*
 * Builds a fixed-size Yes/No confirmation box with a check box for not being warned again, and
 * runs it. DemanderOuiNonAvecCase fills the two labels, shows the box modally, then reads the
 * check box. Oui and Non end the dialog with mrYes and mrNo. Closing the window goes through
 * reject and gives mrCancel, while Escape is swallowed. At each show that the program itself
 * starts, the labels are fitted to their text and the box is centred on its screen.
 */
#include "foundation/ui/dialmessagecb_yesno.h"

#include "foundation/messages.h"
#include "foundation/ui/executeurmodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

TDialMessageCB_YesNo::TDialMessageCB_YesNo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DialMessageCB_YesNo"));
    setWindowTitle(QStringLiteral("Confirmation"));
    // Controls are placed at absolute coordinates rather than through a layout, so this size must
    // stay in step with those positions.
    setFixedSize(408, 140);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    Lab1 = new QLabel(this);
    Lab1->setObjectName(QStringLiteral("Lab1"));
    Lab1->move(72, 21);
    Lab2 = new QLabel(this);
    Lab2->setObjectName(QStringLiteral("Lab2"));
    Lab2->move(72, 45);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 26, 32, 32);
    // The style's standard question icon, drawn at 32 x 32 to fill Image1's geometry.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    CB = new QCheckBox(QStringLiteral("Ne plus me prévenir  à l'avenir."), this);
    CB->setObjectName(QStringLiteral("CB"));
    CB->move(72, 76);
    // The width is fixed at 201 pixels, while the height follows the style's size hint for one
    // line.
    CB->resize(201, CB->sizeHint().height());
    Button1 = new QPushButton(QStringLiteral("Oui"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(109, 107, 85, 25);
    Button2 = new QPushButton(QStringLiteral("Non"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(213, 107, 85, 25);
    connect(Button1, &QPushButton::clicked, this, &TDialMessageCB_YesNo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TDialMessageCB_YesNo::Button2Click);
}

void TDialMessageCB_YesNo::Button1Click()
{
    done(mrYes);
}

void TDialMessageCB_YesNo::Button2Click()
{
    done(mrNo);
}

void TDialMessageCB_YesNo::keyPressEvent(QKeyEvent* e)
{
    // No button cancels, so Escape leaves the question open.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDialMessageCB_YesNo::reject()
{
    done(mrCancel);
}

void TDialMessageCB_YesNo::showEvent(QShowEvent* e)
{
    // Centred at the program's show only: brought back from the minimised
    // state, the question stays where it was.
    if (!e->spontaneous()) {
        // Labels placed with move() keep their construction-time size, so they are fitted here to
        // the text the caller set after construction, before the box appears.
        Lab1->adjustSize();
        Lab2->adjustSize();
        if (const QScreen* ecran = screen()) {
            const QRect r = ecran->availableGeometry();
            // Centres the box inside the screen's available area. For example, an area at 0,0 of
            // 1920 x 1040 gives (1920 - 408) / 2 = 756 and (1040 - 140) / 2 = 450.
            move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
        }
    }
    QDialog::showEvent(e);
}

int DemanderOuiNonAvecCase(QWidget* owner, const QString& texte, const QString& question, bool& nePlusPrevenir)
{
    TDialMessageCB_YesNo dlg(owner);
    dlg.Lab1->setText(texte);
    dlg.Lab2->setText(question);
    const int resultat = ExecuterModal(dlg);
    // Read after the modal loop returns, whatever the answer, mrCancel included.
    nePlusPrevenir = dlg.CB->isChecked();
    return resultat;
}
