/*
 * Asks which object to delete: one of eleven kinds, picked by radio button, and a number within
 * that kind. The opener fills TabMax with the object count of each kind before showing. On the
 * first show, FormShow restores the saved state, turns off the kinds that have no object, and sets
 * the number's range through RBClick. OK closes the dialog only when a kind is chosen and the
 * number is valid, and Genre and Numero then give the answer.
 */
#include "dialogs/dlg110.h"

#include "foundation/dossiers.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/saisienombre.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

TDlg110::TDlg110(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dlg110"));
    setWindowTitle(QStringLiteral("Supprimer un objet"));
    // Indexed by kind. Entry 0 is empty because kinds run from 1 to 11, as RB and TabMax do.
    static const char16_t* const Titres[12] = {u"",           u"Symbole",       u"But et fil",    u"Jonction",
                                               u"label",      u"Entrée de bus", u"Texte",         u"Dessin Dst",
                                               u"Dessin Dat", u"Image",         u"Zone de texte", u"Note"};
    auto* grille = new QGridLayout;
    for (int i = 1; i <= 11; ++i) {
        RB[i] = Bouton<QRadioButton>(QStringLiteral("RB%1").arg(i), QString::fromUtf16(Titres[i]), this);
        // Six rows per column: kind i goes to row (i-1)%6 and column (i-1)/6, so kind 7 starts the
        // second column at row 0.
        grille->addWidget(RB[i], (i - 1) % 6, (i - 1) / 6);
        connect(RB[i], &QRadioButton::clicked, this, Garde([this, i] { RBClick(i); }));
    }
    SN1 = Nomme<TSaisieNombre>(QStringLiteral("SN1"), this);
    SN1->SetMode(mLongint);
    // The caption is longer than the entry's default room for it, and the
    // number has no unit.
    const QString texte = QStringLiteral("Supprimer l'élément n°");
    SN1->SetSizeText(SN1->fontMetrics().horizontalAdvance(texte + u':') + 2);
    SN1->SetTexte1(texte);
    SN1->SetAfficherT2(false);
    SN1->SetAfficherBt(true);
    // Range 0 to 0 and disabled until a kind is picked; RBClick sets the real range.
    SN1->SetMin(0);
    SN1->SetMax(0);
    SN1->SetVInc(1);
    SN1->SetValeurI(0);
    SN1->setEnabled(false);
    const TRangeeOKAnnulerAide boutons = RangeeOKAnnulerAide(this, QStringLiteral("dlg_supprimer_objets"));
    BitBtn1 = boutons.OK;
    BitBtn2 = boutons.Annuler;
    BitBtn3 = boutons.Aide;
    auto* l = new QVBoxLayout(this);
    l->addLayout(grille);
    l->addWidget(SN1);
    l->addLayout(boutons.Rangee);
    connect(BitBtn1, &QPushButton::clicked, this, Garde([this] { OKClick(); }));
}

TDlg110::~TDlg110()
{
    SauverEtatDialogue(this, NomFichierIni(4), false);
}

void TDlg110::showEvent(QShowEvent* e)
{
    if (!FMontre) {
        FMontre = true;
        ExecuterGarde([this] { FormShow(); });
    }
    QDialog::showEvent(e);
}

void TDlg110::FormShow()
{
    ChargerGlyphesBoutons(this);
    RestaurerEtatDialogue(this, NomFichierIni(4), false);
    for (int i = 1; i <= 11; ++i) {
        // Empty kinds are disabled and unchecked, so a restored choice cannot point at a kind with
        // no object.
        RB[i]->setEnabled(TabMax[i] > 0);
        if (TabMax[i] <= 0)
            ForcerCoche(RB[i], false);
    }
    const int g = Genre();
    if (g > 0)
        RBClick(g);
    else
        SN1->setEnabled(false);
}

int TDlg110::Genre() const
{
    // The first button that is both checked and enabled wins.
    for (int i = 1; i <= 11; ++i)
        if (RB[i]->isChecked() && RB[i]->isEnabled())
            return i;
    return 0;
}

int TDlg110::Numero() const
{
    return SN1->ValeurI();
}

void TDlg110::RBClick(int AGenre)
{
    SN1->setEnabled(true);
    SN1->SetMin(0);
    // With 5 objects the numbers run 0 to 4. A count of 0 still gives 0 to 0 rather than an
    // inverted range.
    SN1->SetMax(std::max(0, TabMax[AGenre] - 1));
    SN1->SetValeurParDefaut(TSNHint{0, true});
}

void TDlg110::OKClick()
{
    // With no kind or an invalid number, the dialog stays open.
    if (Genre() == 0 || !SN1->ValeurValide(true))
        return;
    accept();
}
