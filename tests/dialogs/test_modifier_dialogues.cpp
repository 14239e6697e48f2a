// The modify mode of a real editor window with the real dialogs, driven
// through the modal executor: which dialog each kind opens and with what
// caption, the one undo step an OK leaves, and the round trip through the
// symbol editor started from the symbol dialog.

#include "dialogs/dialoguesmodifier.h"
#include "dialogs/dlg103.h"
#include "dialogs/dlg105.h"
#include "dialogs/dlg106.h"
#include "dialogs/dlg109.h"
#include "dialogs/dlg117.h"
#include "dialogs/dlg129.h"
#include "dialogs/dlg136.h"
#include "dialogs/dlgnote.h"
#include "editor/annuler.h"
#include "foundation/fichiers.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/version.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/zonetexte.h"
#include "schematic/entrebus.h"
#include "schematic/genrespecial.h"
#include "schematic/zonenote.h"

#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

class ModifierDialogues : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialogueLabel();
        InstallerDialogueEntreBus();
        InstallerDialoguesModifier();
        C = Creer(1, Chemin(QStringLiteral("modifier.dv5")));
        C->ChangerZoom(1, false, false);
        C->SB->horizontalScrollBar()->setValue(0);
        C->SB->verticalScrollBar()->setValue(0);
        C->BtnSB(603, true, mModifier);
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Clic(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(Zone(), p);
        QTest::mouseClick(Zone(), b, {}, p);
    }
    QPoint DansTexte(const TTexte& t)
    {
        TPoint a, b;
        C->RectTexte(t, a, b);
        return QPoint(a.X + 3, a.Y + 3);
    }
    /// The undo steps held.
    int Pas() const
    {
        int n = 0;
        while (C->GetAnnuler().Copie(n))
            ++n;
        return n;
    }
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    /// The dialog's OK button, by its name.
    static QPushButton* OK(QDialog& d) { return d.findChild<QPushButton*>(QStringLiteral("BitBtn1")); }

    void Capture(QWidget& w, const QString& ANom)
    {
        const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        QApplication::processEvents();
        w.grab().save(dossier + u'/' + ANom);
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// Each kind opens its own dialog with its caption; Cancel changes nothing
// and leaves no undo step; OK leaves exactly one, named by the dialog.
TEST_F(ModifierDialogues, ChaqueGenreSonDialogueEtUnPas)
{
    TSchema& s = *C->Sch;
    TTexte* texte = essai::AjouterTexte(s, 0, TPoint(2000, 2000), QStringLiteral("Moteur"));
    auto* zone = new TZoneTexte(0);
    zone->Pos = TPoint(2000, 4000);
    zone->Line = QStringList{QStringLiteral("Zone")};
    s.ListZt.Add(zone);
    TTraitStyle style;
    style.Width = 20;
    s.ListDst.Add(new TDessinDsT(0, dst_rect, TPoint(6000, 2000), TPoint(8000, 3000), style));
    auto* courbe = new TDessinCourbe(0, TPoint(6000, 4000), TPoint(8000, 4000));
    courbe->Pc1 = courbe->A1;
    courbe->Pc2 = courbe->A2;
    courbe->Width = 20;
    s.ListDcb.Add(courbe);
    essai::AjouterLabel(s, 0, TPoint(6000, 6000), QStringLiteral("N1"));
    s.ListE.Add(new TEntreBus(TPoint(6000, 8000), TPoint(6200, 8200), QStringLiteral("D0"), 200));
    essai::AjouterSymbole(s, 0, TPoint(10000, 2000), QStringLiteral("R1"));
    auto* note = new TZoneNote(0);
    note->Pos = TPoint(10000, 6000);
    note->Line = QStringList{QStringLiteral("Note")};
    s.ListZn.Add(note);
    auto* fct = new TDessinDaT(0);
    fct->Tipe = dat_fct;
    fct->A1 = TPoint(2000, 7000);
    fct->A2 = TPoint(4000, 8000);
    fct->PosT = TPoint(2100, 7000);
    fct->Text = QStringLiteral("F1");
    fct->Police = PoliceDefaut;
    fct->Style = style;
    s.ListDat.Add(fct);
    const QStringList avant = essai::Lignes(s);

    struct Cas
    {
        QPoint ou;
        const char* classe;
        QString titre;
        QString pas;  ///< the undo label after OK; empty: the caption
    };
    const Cas cas[] = {
        {DansTexte(*texte), "TDlg105", QStringLiteral("Modifier un texte: Moteur"), QStringLiteral("Police")},
        {Pixel(TPoint(2100, 4050)), "TDlg131", QStringLiteral("Modifier une zone de texte"), {}},
        {Pixel(TPoint(6000, 2500)), "TDlg108QV", QStringLiteral("Modifier un dessin: Rectangle"), {}},
        {Pixel(TPoint(7000, 4000)), "TDlg108QV", QStringLiteral("Modifier un dessin: Courbe de Bezier"), {}},
        {Pixel(TPoint(6000, 6000)), "TDlg103", QStringLiteral("Modifier un label"), {}},
        {Pixel(TPoint(6000, 8000)), "TDlg117", QStringLiteral("Modifier une entrée de bus"), {}},
        {Pixel(TPoint(10000, 2000)), "TDlg109", QStringLiteral("Modifier un symbole: R1"), {}},
        {Pixel(TPoint(10200, 6400)), "TDlgNote", QStringLiteral("Note"), QStringLiteral("Modifier la note")},
        {Pixel(TPoint(2100, 7000)) + QPoint(3, 3), "TDlg106", QStringLiteral("Saisir..."),
         QStringLiteral("Nouveau nom de la fonction:")},
        {Pixel(TPoint(2000, 7500)), "TDlg108QV", QStringLiteral("Modifier un dessin: Fonction"), {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.classe);
        QString classe, titre;
        {
            TExecuteurScripte annuler([&](QDialog& d) {
                classe = QString::fromLatin1(d.metaObject()->className());
                titre = d.windowTitle();
            });
            Clic(k.ou);
        }
        EXPECT_EQ(classe, QString::fromLatin1(k.classe));
        EXPECT_EQ(titre, k.titre);
        EXPECT_EQ(Pas(), 0);
        EXPECT_TRUE(essai::MemesLignes(essai::Lignes(*C->Sch), avant));

        const int pas = Pas();
        {
            TExecuteurScripte ok([&](QDialog& d) { Cliquer(OK(d)); });
            Clic(k.ou);
            EXPECT_EQ(ok.NbDialogues, 1);
        }
        EXPECT_EQ(Pas(), pas + 1);
        EXPECT_TRUE(Messages.Messages.empty()) << Messages.Messages.front().Texte.toStdString();
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: ") + (k.pas.isEmpty() ? k.titre : k.pas));
        C->MenuEditionAnnuler(true);
        C->BtnSB(603, true, mModifier);
    }
    EXPECT_TRUE(C->Dirty);
}

// The name of each kind of drawing with text, modified through the real
// dialog: the modify mode's prompt is shown, stays when a kind button is
// clicked, and names the one undo step; a voltage arrow may become a double
// arrow, its text following the arrow when the angle box is ticked. The
// voltage arrow's dialog is pictured when DRAVOLIN_CAPTURE names a folder.
TEST_F(ModifierDialogues, NomDessinAvecTexte)
{
    struct Cas
    {
        TDessinAvecTexte tipe;
        TPoint a1, a2;
        bool double_fleche;  ///< the user checks "Double flèche"
        const char* invite;
        TDessinAvecTexte apres;
    };
    const Cas cas[] = {
        {dat_fct, TPoint(2000, 2000), TPoint(4000, 3000), false, "Nouveau nom de la fonction:", dat_fct},
        {dat_flI, TPoint(2000, 5000), TPoint(2200, 5000), false, "Nouveau nom du courant:", dat_flI},
        {dat_flV, TPoint(6000, 2000), TPoint(6000, 4000), false, "Nouveau nom de la tension:", dat_flV},
        {dat_flV, TPoint(9000, 2000), TPoint(9000, 4000), true, "Nouveau nom de la tension:", dat_flD},
        {dat_flD, TPoint(12000, 2000), TPoint(14000, 2000), false, "Nouveau nom de la tension:", dat_flD},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.invite);
        auto* d = new TDessinDaT(0);
        d->Tipe = k.tipe;
        d->A1 = k.a1;
        d->A2 = k.a2;
        d->Text = QStringLiteral("A");
        d->Police = PoliceDefaut;
        // A text lying across the arrow, so that the box is unticked at first.
        d->Police.Angle = 0;
        d->PositionnerTexteInitial(false);
        C->Sch->ListDat.Add(d);
        C->Rafraichir(false);
        const int pas = Pas();
        QString invite, apresClic;
        TExecuteurScripte executeur([&](QDialog& dlg) {
            auto& n = dynamic_cast<TDlg106&>(dlg);
            invite = n.Label1->text();
            if (k.tipe == dat_flV && !k.double_fleche)
                Capture(n, QStringLiteral("modifier_nom_tension.png"));
            if (k.double_fleche)
                Cliquer(n.RBflD);
            apresClic = n.Label1->text();
            if (n.CBAngle->isEnabled() && !n.CBAngle->isChecked())
                Cliquer(n.CBAngle);
            n.Edit1->selectAll();
            QTest::keyClicks(n.Edit1, QStringLiteral("B2"));
            Cliquer(n.BitBtn1);
        });
        Clic(Pixel(d->PosT) + QPoint(3, 3));
        ASSERT_EQ(executeur.NbDialogues, 1);
        EXPECT_EQ(invite, QString::fromUtf8(k.invite));
        EXPECT_EQ(apresClic, invite);
        EXPECT_EQ(d->Text, QStringLiteral("B2"));
        EXPECT_EQ(d->Tipe, k.apres);
        // Arrows with a tension get their text along them; others stay level.
        std::unique_ptr<TDessinDaT> attendu(d->Dupliquer());
        if (k.tipe == dat_flV || k.tipe == dat_flD)
            attendu->SynchroniserPoliceAngle();
        else
            attendu->Police.Angle = 0;
        EXPECT_EQ(d->Police.Angle, attendu->Police.Angle);
        EXPECT_EQ(Pas(), pas + 1);
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: ") + QString::fromUtf8(k.invite));
        C->MenuEditionAnnuler(true);
        EXPECT_EQ(C->Sch->ListDat.Objet<TDessinDaT>(C->Sch->ListDat.Count() - 1)->Text, QStringLiteral("A"));
        C->BtnSB(603, true, mModifier);
    }
    EXPECT_TRUE(Messages.Messages.empty());
}

// A right click on a voltage source opens the stimulus dialog with the
// document's file name; it changes nothing and leaves no undo step.
TEST_F(ModifierDialogues, Stimuli)
{
    TSymbole* v = essai::AjouterSymbole(*C->Sch, 0, TPoint(4000, 4000), QStringLiteral("V1"));
    v->Divers.Special = sStimuliV;
    QString titre, fichier;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg136&>(d);
        titre = dlg.windowTitle();
        fichier = dlg.FileName;
        EXPECT_EQ(dlg.S, v);
        Cliquer(dlg.BitBtn1);
    });
    Clic(Pixel(TPoint(4000, 4000)), Qt::RightButton);
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_EQ(titre, QStringLiteral("Définir un stimuli"));
    EXPECT_EQ(fichier, C->Sch->FileName);
    EXPECT_EQ(Pas(), 0);
}

// The symbol dialog's OK writes the symbol, redraws it and refreshes the
// symbol tool window; undo brings the old text back.
TEST_F(ModifierDialogues, SymboleModifieEtAnnule)
{
    essai::AjouterSymbole(*C->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    MDI.Outils.clear();
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg109&>(d);
        EXPECT_EQ(dlg.BrocheChoisie(), dlg.S->LBr.Broche(0)) << "the pin clicked is selected";
        dlg.Edit[2]->setText(QStringLiteral("22k"));
        Cliquer(dlg.BitBtn1);
    });
    Clic(Pixel(TPoint(4000, 4000)));
    EXPECT_EQ(C->Sch->ListS.GetSymbole(0)->Champ[2].Text, QStringLiteral("22k"));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Modifier un symbole: R1"));
    EXPECT_FALSE(MDI.Outils.empty());
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListS.GetSymbole(0)->Champ[2].Text, QStringLiteral("10k"));
}

// The round trip through the symbol editor from the window: the edited
// drawing replaces the symbol's, the dialog closes as cancelled, one undo
// step, and undo brings the old drawing back.
TEST_F(ModifierDialogues, AllerRetourEditeurDeSymbole)
{
    TSymbole* r1 = essai::AjouterSymbole(*C->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    r1->Divers.Fichier = {QStringLiteral("Passifs"), QStringLiteral("RES")};
    QFile programme(TDlg109::ProgrammeEditeurSymbole());
    ASSERT_TRUE(programme.open(QIODevice::WriteOnly));
    programme.write("#!/bin/sh\nexit 0\n");
    programme.close();
    programme.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The fake editor gives the symbol's first pin a new name and a contour.
    TGardeService<bool(const QString&, const QStringList&, const QString&)> editeur(
        ServiceDemarrerProgramme(), [](const QString&, const QStringList& arguments, const QString&) {
            TSymbole s;
            s.LireFichier(arguments.value(0));
            s.LBr.Broche(0)->Nom = QStringLiteral("Anode");
            s.LCo.Add(new TContour(TPoint(s.Origine.X + 100, s.Origine.Y - 200),
                                   TPoint(s.Origine.X + 1100, s.Origine.Y - 200), clBlack));
            s.EcrireFichier(arguments.value(0), VersionLogiciel);
            return true;
        });
    int resultat = -1;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg109&>(d);
        const auto noeuds = dlg.TV->findItems(QStringLiteral("Avancé"), Qt::MatchExactly);
        ASSERT_EQ(noeuds.size(), 1);
        dlg.TV->setCurrentItem(noeuds[0]);
        Cliquer(dlg.BtnXS0);
        ASSERT_TRUE(dlg.BtnXS1->isEnabled());
        Cliquer(dlg.BtnXS1);
        resultat = dlg.result();
    });
    Clic(Pixel(TPoint(4000, 4000)));
    EXPECT_EQ(resultat, QDialog::Rejected);
    TSymbole* s = C->Sch->ListS.GetSymbole(0);
    EXPECT_EQ(s->LBr.Broche(0)->Nom, QStringLiteral("Anode"));
    EXPECT_EQ(s->LCo.Count(), 1);
    EXPECT_EQ(s->Champ[1].Text, QStringLiteral("R1"));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Modifier un symbole: R1"));
    EXPECT_TRUE(Messages.Messages.empty());
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListS.GetSymbole(0)->LBr.Broche(0)->Nom, QStringLiteral("A"));
    EXPECT_EQ(C->Sch->ListS.GetSymbole(0)->LCo.Count(), 0);
}

// The note box shown by the hover and a note opened from it; pictures for
// the eye when DRAVOLIN_CAPTURE names a folder.
TEST_F(ModifierDialogues, CaptureBoiteDeNote)
{
    auto* note = new TZoneNote(0);
    note->Pos = TPoint(4000, 4000);
    note->Note.Titre = {QStringLiteral("Contrôle"), true};
    note->Line = QStringList{QStringLiteral("Vérifier la valeur de R1"), QStringLiteral("avant la commande."),
                             QStringLiteral("Voir www.exemple.fr")};
    C->Sch->ListZn.Add(note);
    essai::AjouterSymbole(*C->Sch, 0, TPoint(8000, 4000), QStringLiteral("R1"));
    C->Rafraichir(false);
    QTest::mouseMove(Zone(), Pixel(TPoint(4200, 4400)));
    ASSERT_TRUE(C->RichEditNote->isVisible());
    Capture(*C, QStringLiteral("modifier_boite_note.png"));

    QString titre;
    TExecuteurScripte executeur([&](QDialog& d) {
        titre = d.windowTitle();
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        Capture(d, QStringLiteral("modifier_dialogue_note.png"));
    });
    QTest::mouseClick(C->RichEditNote->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(titre, QStringLiteral("Note"));
    EXPECT_FALSE(C->RichEditNote->isVisible());
}

// A document changed through the modify mode's dialogs, saved, read again
// and saved again is the same file, byte for byte.
TEST_F(ModifierDialogues, SauverRelireSauver)
{
    // A document read from its file, as the user opens one.
    ASSERT_TRUE(C->SauverFichier(false, false));
    const QString document = C->Sch->FileName;
    C.reset();
    C = Creer(3, document);
    C->ChangerZoom(1, false, false);
    C->SB->horizontalScrollBar()->setValue(0);
    C->SB->verticalScrollBar()->setValue(0);
    C->BtnSB(603, true, mModifier);
    TSchema& s = *C->Sch;
    TTexte* texte = essai::AjouterTexte(s, 0, TPoint(2000, 2000), QStringLiteral("Moteur"));
    essai::AjouterSymbole(s, 0, TPoint(6000, 2000), QStringLiteral("R1"));
    essai::AjouterLabel(s, 0, TPoint(6000, 6000), QStringLiteral("N1"));
    auto* note = new TZoneNote(0);
    note->Pos = TPoint(10000, 6000);
    note->Line = QStringList{QStringLiteral("Note")};
    s.ListZn.Add(note);
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* t = dynamic_cast<TDlg105*>(&d)) {
                t->Edit1->lineEdit()->selectAll();
                QTest::keyClicks(t->Edit1->lineEdit(), QStringLiteral("Pompe"));
            } else if (auto* y = dynamic_cast<TDlg109*>(&d)) {
                y->Edit[2]->setText(QStringLiteral("4k7"));
            } else if (auto* l = dynamic_cast<TDlg103*>(&d)) {
                l->Edit1->setText(QStringLiteral("VCC"));
            } else if (auto* n = dynamic_cast<TDlgNote*>(&d)) {
                n->Edit1->setText(QStringLiteral("Titre"));
            }
            Cliquer(OK(d));
        });
        Clic(DansTexte(*texte));
        Clic(Pixel(TPoint(6000, 2000)));
        Clic(Pixel(TPoint(6000, 6000)));
        Clic(Pixel(TPoint(10200, 6400)));
        EXPECT_EQ(executeur.NbDialogues, 4);
    }
    EXPECT_EQ(s.ListT.Texte(0)->Text[0], QStringLiteral("Pompe"));
    EXPECT_EQ(s.ListS.GetSymbole(0)->Champ[2].Text, QStringLiteral("4k7"));
    EXPECT_EQ(s.ListLa.Label(0)->Text, QStringLiteral("VCC"));
    EXPECT_EQ(note->Note.Titre.Text, QStringLiteral("Titre"));
    ASSERT_TRUE(C->SauverFichier(false, false));
    const QString chemin = C->Sch->FileName;
    auto lire = [&] {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray premier = lire();
    C.reset();
    auto relu = Creer(3, chemin);
    ASSERT_TRUE(relu->SauverFichier(false, false));
    EXPECT_EQ(lire(), premier);
}

// An image of the sheet and one of the title block: the image dialog in its
// two purposes, one undo step each under its caption.
TEST_F(ModifierDialogues, Images)
{
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::darkCyan);
    png.setDotsPerMeterX(11811);
    png.setDotsPerMeterY(11811);
    const QString fichier = Chemin(QStringLiteral("logo.png"));
    ASSERT_TRUE(png.save(fichier));
    auto* feuille = new TLogoDV(5000, 3000, fichier, 0);
    feuille->Pos = TPoint(2000, 2000);
    C->Sch->ListLo.Add(feuille);
    auto* cartouche = new TLogoDV(5000, 3000, fichier, 0);
    cartouche->Pos = TPoint(9000, 2000);
    C->Sch->GetFolio(0)->LCartoucheLog.Add(cartouche);
    QStringList titres;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg129&>(d);
        titres << dlg.windowTitle();
        Cliquer(dlg.BitBtn1);
    });
    Clic(Pixel(TPoint(3000, 3000)));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Modifier une image"));
    Clic(Pixel(TPoint(10000, 3000)));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Modifier une image [ Cartouche ]"));
    EXPECT_EQ(titres,
              (QStringList{QStringLiteral("Modifier une image"), QStringLiteral("Modifier une image [ Cartouche ]")}));
    EXPECT_EQ(Pas(), 2);
    EXPECT_TRUE(Messages.Messages.empty());
}
