// The placement dialog driven through its controls: the library folder and
// its files, loading (once per file, at the press on its entry), the search
// with its refusals, the options dialog's modal choice, and the user's path
// from "N" to undo.

#include "dialogs/dlg100.h"

#include "editor/childessai.h"
#include "editor/mdiediteur.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "schematic/broche.h"
#include "schematic/symbole.h"

#include "support/legendes.h"

#include <QCheckBox>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

namespace {

class Dlg100Test : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        Lib = Dossiers.Racine() + QStringLiteral("D1/");
        QDir().mkpath(Lib + QStringLiteral("sub"));
        for (const char* n : {"RES1.xsy", "Resistor.XSY", "cap.xsy"})
            Ecrire(Lib + QStringLiteral("sub/") + QString::fromLatin1(n));
        OptionDossier.DV_RepSym1 = Lib;
        CreerDialoguesSymbole(nullptr);
        D = Dlg100Instance();
        D->resize(582, 382);
    }
    void TearDown() override
    {
        delete D;
        ChildTest::TearDown();
    }
    static void Ecrire(const QString& chemin)
    {
        std::unique_ptr<TSymbole> s(NouveauSymboleGenere(0, TPoint(0, 0), 0, false));
        // Its value is its file's name: the caption tells the symbols apart.
        s->Champ[2].Text = QFileInfo(chemin).completeBaseName();
        s->EcrireFichierDepuisSymbole(chemin);
    }
    /// A symbol file the reader refuses: a fourth product line.
    static void EcrireAbime(const QString& chemin)
    {
        Ecrire(chemin);
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lignes = f.readAll().split('\n');
        f.close();
        int i = 0;
        while (i < lignes.size() && !lignes[i].contains("#RefBaseData"))
            ++i;
        ASSERT_LT(i, lignes.size());
        lignes.insert(i + 4, QByteArray("X\xA7"
                                        "Y\xA7"
                                        "0\xA7\r"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lignes.join('\n'));
    }
    template <class T>
    T* W(const char* nom)
    {
        T* w = D->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
    void CliquerEntree(const char* liste, int ligne, bool Double = false)
    {
        auto* l = W<QListWidget>(liste);
        l->scrollToItem(l->item(ligne));
        const QPoint p = l->visualItemRect(l->item(ligne)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        if (Double) {
            // The second press comes as a double click, then its release.
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, p);
        }
    }
    QStringList Textes(const char* liste)
    {
        QStringList t;
        auto* l = W<QListWidget>(liste);
        for (int i = 0; i < l->count(); ++i)
            t.append(l->item(i)->text());
        return t;
    }
    /// A search result's file name without its folders and extension.
    static QString SansDossier(const QString& resultat) { return QFileInfo(resultat).completeBaseName(); }
    QStringList TextesMessages() const
    {
        QStringList t;
        for (const auto& m : Messages.Messages)
            t.append(m.Texte);
        return t;
    }

    QString Lib;
    TDlg100* D = nullptr;
    /// The editor window the main window names active.
    TChild* Actif = nullptr;
    TGardeService<TChild*()> GardeActif{ServiceEditeurActif(), [this] { return Actif; }};
    TGardeService<IDlg100*()> GardeDlg100{ServiceDlg100()};
    TGardeService<IDialoguesSymbole*()> GardeDialogues{ServiceDialoguesSymbole()};
};

TEST_F(Dlg100Test, OuvreLePremierSousDossierEtSesFichiers)
{
    D->show();
    EXPECT_EQ(Textes("LBDir"), QStringList{"sub"});
    EXPECT_EQ(Textes("FLB"), (QStringList{"cap", "RES1", "Resistor"}));
    // The first file is loaded at once.
    EXPECT_TRUE(W<QPushButton>("BtnOK")->isEnabled());
    EXPECT_EQ(D->Abreviation(), QStringLiteral("CAP"));
    EXPECT_EQ(D->FichierSymbole(), QStringLiteral("cap"));

    // The size buttons set the preview grid's pitch and the placing size.
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(1);
    QApplication::processEvents();
    for (auto [nom, pas, taille] : {std::tuple{"RB1", 800, 1}, std::tuple{"RB3", 200, 3}, std::tuple{"RB2", 400, 2}}) {
        QRadioButton* rb = W<QRadioButton>(nom);
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));  // on its mark
        EXPECT_EQ(D->GetDimGrille(), pas) << nom;
        EXPECT_EQ(D->Taille(), taille) << nom;
    }
}

TEST_F(Dlg100Test, RechercheEtSesRefus)
{
    D->show();
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(4);
    auto* edit = W<QLineEdit>("EditC");
    auto* chercher = W<QPushButton>("BitBtnC1");
    W<QCheckBox>("CBC1")->setChecked(true);

    QTest::keyClicks(edit, QStringLiteral("res"));
    QTest::mouseClick(chercher, Qt::LeftButton);
    EXPECT_EQ(Textes("LBC"), (QStringList{"D1:  sub/RES1.xsy", "D1:  sub/Resistor.XSY"}));
    EXPECT_EQ(W<QLabel>("LabFLB")->text(), QStringLiteral("[ Nombre de fichiers: 2 ]"));
    EXPECT_TRUE(chercher->isEnabled());
    EXPECT_FALSE(W<QPushButton>("BitBtnC2")->isEnabled());
    // A result loads its file.
    CliquerEntree("LBC", 1);
    EXPECT_EQ(D->Abreviation(), QStringLiteral("RESISTOR"));
    EXPECT_TRUE(Messages.Messages.empty());

    edit->clear();
    QTest::mouseClick(chercher, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("R*"));
    QTest::mouseClick(chercher, Qt::LeftButton);
    edit->setText(QStringLiteral("res"));
    W<QCheckBox>("CBC1")->setChecked(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(TextesMessages(),
              (QStringList{"Le texte à rechercher ne peut être vide", "Les caractères * et ? sont interdits.",
                           "Il faut sélectionner au minimum un dossier"}));
}

TEST_F(Dlg100Test, MemeFichierNonRelu_RetablirRelit_FichierAbimeGardeLeSymbole)
{
    D->show();
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(2);
    CliquerEntree("FLB", 1);
    ASSERT_EQ(D->Abreviation(), QStringLiteral("RES1"));
    const int longueur = D->S->LBr.Broche(0)->Long;
    ASSERT_NE(longueur, 0);
    QTest::mouseClick(W<QPushButton>("Button2"), Qt::LeftButton);  // "Toutes à 0 mm"
    EXPECT_EQ(D->S->LBr.Broche(0)->Long, 0);
    CliquerEntree("FLB", 1);
    EXPECT_EQ(D->S->LBr.Broche(0)->Long, 0);
    QTest::mouseClick(W<QPushButton>("Button1"), Qt::LeftButton);  // "Rétablir"
    EXPECT_EQ(D->S->LBr.Broche(0)->Long, longueur);

    ASSERT_NO_FATAL_FAILURE(EcrireAbime(Lib + QStringLiteral("sub/zz.xsy")));
    D->Charger(Lib + QStringLiteral("sub/zz.xsy"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("zz.xsy")));
    EXPECT_EQ(D->FichierSymbole(), QStringLiteral("RES1"));
}

TEST_F(Dlg100Test, ChoixModalPourUnBoutonRapide)
{
    TGardeService<int(QDialog&)> modal(ServiceExecuteurModal(), [&](QDialog& d) {
        EXPECT_EQ(&d, D);
        CliquerEntree("FLB", 2);
        QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
        return d.result();
    });
    IDlg100* i = Dlg100();
    ASSERT_EQ(i, D);
    i->SetOption(IDlg100::TOptionDlg100{.PlacerSymbole = false, .UseD2D3 = false});
    i->SetIndiceBouton(4);
    i->SetCaption(1);
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Sélectionner un symbole - Bouton n°4"));
    EXPECT_EQ(i->ShowModal(), int(mrOk));
    EXPECT_EQ(i->FichierSymbole(), QStringLiteral("Resistor"));
    EXPECT_EQ(i->Abreviation(), QStringLiteral("RESISTOR"));
}

TEST_F(Dlg100Test, CheminDeLUtilisateur_N_Choix_OK_Clic_Annuler)
{
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    Actif = c.get();
    c->ChangerZoom(1, false, false);
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    QTest::keyClick(c->SB->viewport(), Qt::Key_N);
    ASSERT_TRUE(D->isVisible());
    CliquerEntree("FLB", 1);
    QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
    EXPECT_FALSE(D->isVisible());
    EXPECT_EQ(c->GetMode(), mSymboleNew);

    QWidget* zone = c->SB->viewport();
    QTest::mouseMove(zone, QPoint(200, 200));
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_EQ(c->Sch->ListS.Count(), 1);
    EXPECT_EQ(c->Sch->ListS.GetSymbole(0)->Champ[1].Text, QStringLiteral("R1"));
    EXPECT_EQ(c->Sch->ListS.GetSymbole(0)->Origine, TPoint(4000, 4000));
    QTest::keyClick(zone, Qt::Key_Escape);
    c->MenuEditionAnnuler(true);
    EXPECT_EQ(c->Sch->ListS.Count(), 0);
}

// Each way the dialog places goes to the window named active at that moment,
// not to the one it was opened from: OK, a double click on a file or on a
// search result. With none active OK only hides the dialog. A drag from the
// list that ends without a target leaves the active window, which it never
// entered, with the symbol it was placing.
TEST_F(Dlg100Test, PlaceDansLaFenetreActiveAuMomentDuGeste)
{
    auto a = Creer(1, QStringLiteral("A"));
    auto b = Creer(1, QStringLiteral("B"));
    const auto ouvrirDepuisA = [&] {
        Actif = a.get();
        QTest::keyClick(a->SB->viewport(), Qt::Key_N);
        EXPECT_TRUE(D->isVisible());
    };
    ouvrirDepuisA();
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(4);
    W<QCheckBox>("CBC1")->setChecked(true);
    W<QLineEdit>("EditC")->setText(QStringLiteral("res"));
    QTest::mouseClick(W<QPushButton>("BitBtnC1"), Qt::LeftButton);
    ASSERT_EQ(Textes("LBC").size(), 2);
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(0);

    const std::pair<const char*, std::function<void()>> gestes[] = {
        {"OK",
         [&] {
             CliquerEntree("FLB", 1);
             QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
         }},
        {"double click on a file", [&] { CliquerEntree("FLB", 2, true); }},
        {"double click on a result",
         [&] {
             W<VIzoZuviVorivod>("JPP")->setCurrentIndex(4);
             CliquerEntree("LBC", 0, true);
             W<VIzoZuviVorivod>("JPP")->setCurrentIndex(0);
         }},
    };
    for (const auto& [nom, geste] : gestes) {
        SCOPED_TRACE(nom);
        ouvrirDepuisA();
        Actif = b.get();
        geste();
        EXPECT_FALSE(D->isVisible());
        EXPECT_EQ(b->GetMode(), mSymboleNew);
        EXPECT_TRUE(b->GetValide());
        EXPECT_EQ(a->GetMode(), mNul);
        EXPECT_FALSE(a->GetValide());
        QTest::keyClick(b->SB->viewport(), Qt::Key_Escape);
    }

    ouvrirDepuisA();
    Actif = nullptr;
    QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
    EXPECT_FALSE(D->isVisible());
    EXPECT_EQ(a->GetMode(), mNul);
    EXPECT_EQ(b->GetMode(), mNul);

    // Offscreen a drag ends at once without a target; elsewhere it would wait
    // for a real hand.
    if (QGuiApplication::platformName() != u"offscreen")
        return;
    ouvrirDepuisA();
    Actif = b.get();
    QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
    ASSERT_TRUE(b->GetValide());
    ouvrirDepuisA();
    Actif = b.get();
    auto* flb = W<QListWidget>("FLB");
    const QPoint p = flb->visualItemRect(flb->item(0)).center();
    QTest::mousePress(flb->viewport(), Qt::LeftButton, {}, p);
    const QPoint loin = p + QPoint(QApplication::startDragDistance() + 5, 0);
    QMouseEvent bouge(QEvent::MouseMove, loin, flb->viewport()->mapToGlobal(loin), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(flb->viewport(), &bouge);
    QTest::mouseRelease(flb->viewport(), Qt::LeftButton, {}, loin);
    EXPECT_TRUE(b->GetValide()) << "the active window keeps its symbol";
    EXPECT_EQ(b->GetMode(), mSymboleNew);
    D->hide();
}

// A press on an entry loads it at once, and a drag from that press carries
// it. An entry whose file is gone, or damaged (its message told), is selected
// over the previous symbol, as after a click, and starts no drag: the
// previous symbol is never the one dragged. The button held over another
// entry selects nothing more, the release neither.
TEST_F(Dlg100Test, UnePressionChargeLEntree_SansElleAucunGlisser)
{
    Ecrire(Lib + QStringLiteral("sub/gone.xsy"));
    ASSERT_NO_FATAL_FAILURE(EcrireAbime(Lib + QStringLiteral("sub/zz.xsy")));
    D->show();
    QTest::mouseClick(W<QToolButton>("SB1"), Qt::LeftButton);
    auto* flb = W<QListWidget>("FLB");
    ASSERT_EQ(Textes("FLB"), (QStringList{"cap", "gone", "RES1", "Resistor", "zz"}));
    ASSERT_EQ(D->FichierSymbole(), QStringLiteral("cap"));
    ASSERT_TRUE(QFile::remove(Lib + QStringLiteral("sub/gone.xsy")));
    QStringList glisses;
    TGardeService<Qt::DropAction(QDrag&)> plateforme(ServiceExecuteurGlisser(), [&](QDrag&) {
        glisses << D->FichierSymbole();
        return Qt::IgnoreAction;
    });
    struct TCas
    {
        const char* Entree;
        const char* Symbole;
        bool Glisse;
        std::size_t Messages;
    };
    for (const TCas& c : {TCas{"Resistor", "Resistor", true, 0}, TCas{"gone", "Resistor", false, 0},
                          TCas{"zz", "Resistor", false, 1}, TCas{"RES1", "RES1", true, 0}}) {
        SCOPED_TRACE(c.Entree);
        Messages.Messages.clear();
        glisses.clear();
        QListWidgetItem* it = flb->findItems(QString::fromLatin1(c.Entree), Qt::MatchExactly).value(0);
        ASSERT_NE(it, nullptr);
        const QPoint p = flb->visualItemRect(it).center();
        QTest::mousePress(flb->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(flb->selectedItems(), QList<QListWidgetItem*>{it}) << "the entry pressed is selected";
        EXPECT_EQ(D->FichierSymbole(), QString::fromLatin1(c.Symbole));
        // Over "cap", far enough to drag.
        const QPoint ailleurs = flb->visualItemRect(flb->item(0)).center();
        ASSERT_GE((ailleurs - p).manhattanLength(), QApplication::startDragDistance());
        QTest::mouseMove(flb->viewport(), ailleurs);
        EXPECT_EQ(flb->selectedItems(), QList<QListWidgetItem*>{it}) << "the button held selects no other entry";
        QTest::mouseRelease(flb->viewport(), Qt::LeftButton, {}, QPoint(-10, -10));
        EXPECT_EQ(flb->selectedItems(), QList<QListWidgetItem*>{it}) << "still selected after the release";
        EXPECT_EQ(glisses, c.Glisse ? QStringList{QString::fromLatin1(c.Symbole)} : QStringList{});
        ASSERT_EQ(Messages.Messages.size(), c.Messages);
        if (c.Messages) {
            EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("zz.xsy")));
        }
    }
}

// The release of a refused press is not the list's: taken as a click on the
// entry it last saw pressed, here the same one loaded before the keys chose
// another, it would read the damaged file once more and tell it again.
TEST_F(Dlg100Test, LeRelachementDUnePressionRefuseeNeRelitPas)
{
    Ecrire(Lib + QStringLiteral("sub/zz.xsy"));
    D->show();
    D->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(D));
    QTest::mouseClick(W<QToolButton>("SB1"), Qt::LeftButton);
    auto* flb = W<QListWidget>("FLB");
    ASSERT_EQ(Textes("FLB"), (QStringList{"cap", "RES1", "Resistor", "zz"}));
    CliquerEntree("FLB", 3);
    ASSERT_EQ(D->FichierSymbole(), QStringLiteral("zz"));
    ASSERT_EQ(QApplication::focusWidget(), flb);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(D->FichierSymbole(), QStringLiteral("Resistor"));
    ASSERT_NO_FATAL_FAILURE(EcrireAbime(Lib + QStringLiteral("sub/zz.xsy")));

    CliquerEntree("FLB", 3);
    EXPECT_EQ(TextesMessages().size(), 1) << TextesMessages().join(u'|').toStdString();
    EXPECT_EQ(D->FichierSymbole(), QStringLiteral("Resistor"));
    EXPECT_EQ(flb->selectedItems(), QList<QListWidgetItem*>{flb->item(3)});
}

// An entry chosen with the keys is taken as a click on it: the list, the
// caption and OK agree on the symbol. In the file list, in the search
// results, and in the folder list (the sub-folder's first file then).
TEST_F(Dlg100Test, LesTouchesChoisissentCommeUnClic)
{
    QDir().mkpath(Lib + QStringLiteral("sub2"));
    for (const char* n : {"diode.xsy", "zener.xsy"})
        Ecrire(Lib + QStringLiteral("sub2/") + QString::fromLatin1(n));
    auto c = Creer(1, QStringLiteral("A"));
    Actif = c.get();
    // "N" in the editor window, then the dialog in front with the keys.
    const auto montrer = [&] {
        c->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
        QTest::keyClick(c->SB->viewport(), Qt::Key_N);
        ASSERT_TRUE(D->isVisible());
        D->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(D));
    };
    ASSERT_NO_FATAL_FAILURE(montrer());
    QTest::mouseClick(W<QToolButton>("SB1"), Qt::LeftButton);  // the new sub-folder listed
    ASSERT_EQ(Textes("LBDir"), (QStringList{"sub", "sub2"}));
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(4);
    W<QCheckBox>("CBC1")->setChecked(true);
    W<QLineEdit>("EditC")->setText(QStringLiteral("res"));
    QTest::mouseClick(W<QPushButton>("BitBtnC1"), Qt::LeftButton);
    ASSERT_EQ(Textes("LBC"), (QStringList{"D1:  sub/RES1.xsy", "D1:  sub/Resistor.XSY"}));

    struct TCas
    {
        const char* Liste;
        int Page;
        Qt::Key Touche;
        const char* Fichier;
    };
    for (const TCas& k : {TCas{"FLB", 0, Qt::Key_Down, "RES1"}, TCas{"FLB", 0, Qt::Key_End, "Resistor"},
                          TCas{"LBC", 4, Qt::Key_Down, "Resistor"}, TCas{"LBDir", 0, Qt::Key_Down, "diode"}}) {
        const QString fichier = QString::fromLatin1(k.Fichier);
        SCOPED_TRACE(std::string(k.Liste) + " " + k.Fichier);
        if (!D->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(montrer());
        }
        W<VIzoZuviVorivod>("JPP")->setCurrentIndex(k.Page);
        CliquerEntree(k.Liste, 0);
        auto* liste = W<QListWidget>(k.Liste);
        ASSERT_EQ(QApplication::focusWidget(), liste);
        ASSERT_NE(D->FichierSymbole(), fichier);
        QTest::keyClick(QApplication::focusWidget(), k.Touche);

        const QListWidget* flb = W<QListWidget>("FLB");
        ASSERT_NE(flb->currentItem(), nullptr);
        EXPECT_EQ(k.Liste == std::string("LBC") ? SansDossier(W<QListWidget>("LBC")->currentItem()->text())
                                                : flb->currentItem()->text(),
                  fichier)
            << "the entry selected";
        EXPECT_EQ(D->FichierSymbole(), fichier);
        EXPECT_EQ(D->Abreviation(), fichier.toUpper());
        EXPECT_TRUE(QTest::qWaitFor([&] { return D->windowTitle().endsWith(QStringLiteral(", ") + fichier); }))
            << D->windowTitle().toStdString();
        QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
        EXPECT_EQ(c->GetMode(), mSymboleNew);
        EXPECT_EQ(c->GetSym0().Divers.Fichier.Fichier, fichier) << "OK places it";
        QTest::keyClick(c->SB->viewport(), Qt::Key_Escape);
    }
}

// A right press on the folder list lists the next library folder's
// sub-folders (1, 2, 3, then 1 again) with none open and the file list empty:
// the two lists agree, and the label over them names the new entry under the
// pointer. The entry chosen next opens, clicked or reached with the keys,
// whichever entry the other folder had open, and OK places its file. A second
// click on the entry open changes nothing.
TEST_F(Dlg100Test, ClicDroitSurLesDossiers_LesListesSAccordent)
{
    const auto remplir = [](const QString& racine, std::initializer_list<std::pair<const char*, const char*>> f) {
        for (auto [dossier, fichier] : f) {
            QDir().mkpath(racine + QString::fromLatin1(dossier));
            Ecrire(racine + QString::fromLatin1(dossier) + u'/' + QString::fromLatin1(fichier));
        }
    };
    remplir(Lib, {{"sub2", "diode.xsy"}});
    OptionDossier.DV_RepSym2 = Dossiers.Racine() + QStringLiteral("D2/");
    OptionDossier.DV_RepSym3 = Dossiers.Racine() + QStringLiteral("D3/");
    remplir(OptionDossier.DV_RepSym2, {{"a", "amp.xsy"}, {"a", "amp2.xsy"}, {"b", "buf.xsy"}});
    remplir(OptionDossier.DV_RepSym3, {{"x", "xtal.xsy"}});
    auto c = Creer(1, QStringLiteral("A"));
    Actif = c.get();
    const auto montrer = [&] {
        c->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
        QTest::keyClick(c->SB->viewport(), Qt::Key_N);
        ASSERT_TRUE(D->isVisible());
        D->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(D));
    };
    ASSERT_NO_FATAL_FAILURE(montrer());
    QTest::mouseClick(W<QToolButton>("SB1"), Qt::LeftButton);
    auto* lbdir = W<QListWidget>("LBDir");
    auto* flb = W<QListWidget>("FLB");
    ASSERT_EQ(Textes("LBDir"), (QStringList{"sub", "sub2"}));
    ASSERT_EQ(D->FichierSymbole(), QStringLiteral("cap"));

    struct TCas
    {
        int Dossier;               // after the right press
        const char* SousDossiers;  // its sub-folders
        const char* Geste;         // then
        const char* Fichiers;      // the files listed
        const char* Fichier;       // loaded and placed
    };
    const TCas cas[] = {
        {2, "a b", "click 0", "amp amp2", "amp"},
        {3, "x", "Down", "xtal", "xtal"},
        {1, "sub sub2", "Up", "cap RES1 Resistor", "cap"},
        {2, "a b", "Down", "amp amp2", "amp"},
        {3, "x", "click 0", "xtal", "xtal"},
    };
    QString avant = D->FichierSymbole();
    for (const TCas& k : cas) {
        SCOPED_TRACE(std::to_string(k.Dossier) + " " + k.Geste);
        if (!D->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(montrer());
        }
        const QPoint p = lbdir->visualItemRect(lbdir->item(0)).center();
        QTest::mouseClick(lbdir->viewport(), Qt::RightButton, {}, p);
        EXPECT_EQ(D->GetIndexDossier(), k.Dossier);
        EXPECT_TRUE(W<QToolButton>(QStringLiteral("SB%1").arg(k.Dossier).toLatin1().constData())->isChecked());
        EXPECT_EQ(Textes("LBDir").join(u' '), QString::fromLatin1(k.SousDossiers));
        EXPECT_EQ(W<QLabel>("LabFLB")->text(), Textes("LBDir").value(0))
            << "the label names the entry under the pointer";
        EXPECT_TRUE(lbdir->selectedItems().isEmpty()) << "no sub-folder open";
        EXPECT_EQ(Textes("FLB"), QStringList{}) << "no files of the other folder";
        EXPECT_EQ(D->FichierSymbole(), avant) << "the symbol shown stays until another is chosen";

        const std::string geste = k.Geste;
        if (geste == "click 0") {
            CliquerEntree("LBDir", 0);
        } else {
            ASSERT_EQ(QApplication::focusWidget(), lbdir);
            QTest::keyClick(QApplication::focusWidget(), geste == "Up" ? Qt::Key_Up : Qt::Key_Down);
        }
        EXPECT_EQ(lbdir->currentRow(), 0);
        EXPECT_EQ(Textes("FLB").join(u' '), QString::fromLatin1(k.Fichiers)) << "the entry chosen is open";
        EXPECT_EQ(flb->currentRow(), 0);
        EXPECT_EQ(D->FichierSymbole(), QString::fromLatin1(k.Fichier));
        QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
        EXPECT_EQ(c->GetMode(), mSymboleNew);
        EXPECT_EQ(c->GetSym0().Divers.Fichier.Fichier, QString::fromLatin1(k.Fichier)) << "OK places it";
        QTest::keyClick(c->SB->viewport(), Qt::Key_Escape);
        avant = D->FichierSymbole();
    }

    // The entry open clicked again: the file chosen in it stays.
    ASSERT_NO_FATAL_FAILURE(montrer());
    QTest::mouseClick(lbdir->viewport(), Qt::RightButton, {}, lbdir->visualItemRect(lbdir->item(0)).center());
    ASSERT_EQ(D->GetIndexDossier(), 1);
    CliquerEntree("LBDir", 1);
    ASSERT_EQ(Textes("FLB"), QStringList{"diode"});
    CliquerEntree("LBDir", 0);
    CliquerEntree("FLB", 2);
    ASSERT_EQ(D->FichierSymbole(), QStringLiteral("Resistor"));
    CliquerEntree("LBDir", 0);
    EXPECT_EQ(Textes("FLB"), (QStringList{"cap", "RES1", "Resistor"}));
    EXPECT_EQ(flb->currentRow(), 2);
    EXPECT_EQ(D->FichierSymbole(), QStringLiteral("Resistor"));
    D->hide();
}

// Choosing a quick-symbol button's symbol, a right press on the folder list
// stays in the first library folder, the one the buttons' files are named
// from: its sub-folders and the entry open stay, and the entry clicked next is
// one of its own.
TEST_F(Dlg100Test, ClicDroitSurLesDossiers_LeChoixPourUnBoutonResteDansLePremier)
{
    QDir().mkpath(Lib + QStringLiteral("sub2"));
    Ecrire(Lib + QStringLiteral("sub2/diode.xsy"));
    OptionDossier.DV_RepSym2 = Dossiers.Racine() + QStringLiteral("D2/");
    for (const char* d : {"a", "b"}) {
        QDir().mkpath(OptionDossier.DV_RepSym2 + QString::fromLatin1(d));
        Ecrire(OptionDossier.DV_RepSym2 + QString::fromLatin1(d) + QStringLiteral("/buf.xsy"));
    }
    TGardeService<int(QDialog&)> modal(ServiceExecuteurModal(), [&](QDialog& d) {
        d.show();
        auto* lbdir = W<QListWidget>("LBDir");
        QTest::mouseClick(lbdir->viewport(), Qt::RightButton, {}, lbdir->visualItemRect(lbdir->item(0)).center());
        EXPECT_EQ(D->GetIndexDossier(), 1);
        EXPECT_TRUE(W<QToolButton>("SB1")->isChecked());
        EXPECT_EQ(Textes("LBDir"), (QStringList{"sub", "sub2"}));
        EXPECT_EQ(lbdir->currentRow(), 0);
        EXPECT_EQ(Textes("FLB"), (QStringList{"cap", "RES1", "Resistor"}));
        CliquerEntree("LBDir", 1);
        CliquerEntree("FLB", 0);
        QTest::mouseClick(W<QPushButton>("BtnOK"), Qt::LeftButton);
        return d.result();
    });
    IDlg100* i = Dlg100();
    ASSERT_EQ(i, D);
    i->SetOption(IDlg100::TOptionDlg100{.PlacerSymbole = false, .UseD2D3 = false});
    i->SetIndiceBouton(3);
    ASSERT_EQ(i->ShowModal(), int(mrOk));
    EXPECT_EQ(i->DossierSymbole() + u'\\' + i->FichierSymbole(), QStringLiteral("sub2\\diode"));
}

// The pointer over the preview gives it the keys, without a click: an arrow
// key then moves no list and loads no other symbol, whatever key it is. Over
// the preview of the dialog in the background, the editor window keeps the
// keys; the preview has them once the dialog comes to the front.
TEST_F(Dlg100Test, LApercuSurvolePrendLesTouches)
{
    auto c = Creer(1, QStringLiteral("A"));
    Actif = c.get();
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    QTest::keyClick(c->SB->viewport(), Qt::Key_N);
    ASSERT_TRUE(D->isVisible());
    // The editor window in front again, out from under the dialog.
    c->move(D->frameGeometry().topRight() + QPoint(50, 0));
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    QWidget* clavier = QApplication::focusWidget();
    ASSERT_NE(clavier, nullptr);
    auto* flb = W<QListWidget>("FLB");
    auto* sbp = W<TScrollBoxPaint>("SBP");
    QTest::mouseMove(sbp->viewport(), sbp->viewport()->rect().center());
    EXPECT_EQ(QApplication::activeWindow(), c.get());
    EXPECT_EQ(QApplication::focusWidget(), clavier);
    D->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(D));
    EXPECT_EQ(QApplication::focusWidget(), sbp);

    QTest::mouseClick(W<QToolButton>("SB1"), Qt::LeftButton);
    for (Qt::Key touche : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_R}) {
        SCOPED_TRACE(QKeySequence(touche).toString().toStdString());
        // The pointer goes to the list, clicks, then over the preview.
        QTest::mouseMove(flb->viewport(), flb->visualItemRect(flb->item(1)).center());
        CliquerEntree("FLB", 1);
        ASSERT_EQ(QApplication::focusWidget(), flb);
        ASSERT_EQ(D->FichierSymbole(), QStringLiteral("RES1"));
        QTest::mouseMove(sbp->viewport(), sbp->viewport()->rect().center());
        EXPECT_EQ(QApplication::focusWidget(), sbp);
        QTest::keyClick(QApplication::focusWidget(), touche);
        EXPECT_EQ(flb->currentRow(), 1);
        EXPECT_EQ(D->FichierSymbole(), QStringLiteral("RES1"));
        EXPECT_TRUE(D->isVisible());
    }
    D->hide();
}

// A left press on the preview hides the pages; with a symbol loaded they are
// back the next time the dialog is shown.
TEST_F(Dlg100Test, LesPagesCacheesReviennentALaMontreeSuivante)
{
    auto c = Creer(1, QStringLiteral("A"));
    Actif = c.get();
    QTest::keyClick(c->SB->viewport(), Qt::Key_N);
    ASSERT_TRUE(D->isVisible());
    ASSERT_TRUE(W<QPushButton>("BtnOK")->isEnabled());
    auto* pages = W<VIzoZuviVorivod>("JPP");
    QWidget* apercu = W<TScrollBoxPaint>("SBP")->viewport();
    QTest::mouseClick(apercu, Qt::LeftButton, {}, apercu->rect().center());
    ASSERT_FALSE(pages->isVisible());
    QTest::mouseClick(W<QPushButton>("BitBtn2"), Qt::LeftButton);  // "Fermer"
    ASSERT_FALSE(D->isVisible());
    QTest::keyClick(c->SB->viewport(), Qt::Key_N);
    ASSERT_TRUE(D->isVisible());
    EXPECT_TRUE(pages->isVisible());
}

// A left press on the preview hides the folder buttons, the label over the
// lists and the pages together, and the preview takes their whole place: its
// own width plus theirs, at both sizes of the form ("Taille -" and back).
TEST_F(Dlg100Test, LesPagesCacheesLaissentToutLeurPlaceALApercu)
{
    D->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(D));
    auto* sbp = W<TScrollBoxPaint>("SBP");
    auto* volet = W<QWidget>("Panel3");
    ASSERT_NE(volet, nullptr);
    auto* taille = W<QPushButton>("Button5");
    QWidget* apercu = sbp->viewport();
    const QSize normale = D->size();
    for (const auto& [nom, largeur] : {std::pair{"Taille -", 225}, std::pair{"Taille +", 168}}) {
        SCOPED_TRACE(nom);
        if (taille->text() != QString::fromLatin1(nom))
            QTest::mouseClick(taille, Qt::LeftButton);
        ASSERT_EQ(taille->text(), QString::fromLatin1(nom));
        QApplication::processEvents();
        const QRect avant = sbp->geometry();
        const QRect place = volet->geometry();
        EXPECT_EQ(avant.width(), largeur);
        EXPECT_LT(place.right(), avant.left());

        QTest::mouseClick(apercu, Qt::LeftButton, {}, apercu->rect().center());
        QApplication::processEvents();
        for (const char* cache : {"Panel3", "JPP", "SB1", "SB3", "LabFLB"})
            EXPECT_FALSE(W<QWidget>(cache)->isVisible()) << cache;
        EXPECT_EQ(sbp->geometry(), QRect(QPoint(place.left(), avant.top()), avant.bottomRight()));
        EXPECT_GT(sbp->width(), largeur + place.width());

        QTest::mouseClick(apercu, Qt::LeftButton, {}, apercu->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(W<QToolButton>("SB1")->isVisible());
        EXPECT_EQ(sbp->geometry(), avant);
    }
    // Back to the normal size: the form its controls kept from a full
    // reduction is the one it had.
    QTest::mouseClick(taille, Qt::LeftButton);
    EXPECT_EQ(D->size(), normale);
}

// Every page is reached by its tab at both sizes of the form: a tab the pages
// cannot show whole is brought into view with the tab bar's arrows.
TEST_F(Dlg100Test, ChaquePageSAtteintParSonOngletAuxDeuxTailles)
{
    D->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(D));
    auto* pages = W<VIzoZuviVorivod>("JPP");
    auto* taille = W<QPushButton>("Button5");
    const char* contenus[] = {"FLB", "RB1", "CBNum", "RB11", "EditC"};
    for (const char* nom : {"Taille +", "Taille -"}) {
        SCOPED_TRACE(nom);
        if (taille->text() != QString::fromLatin1(nom))
            QTest::mouseClick(taille, Qt::LeftButton);
        QApplication::processEvents();
        for (int i : {4, 0, 3, 1, 2, 4}) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(essai::CliquerOnglet(pages->tabBar(), i)) << pages->tabText(i).toStdString();
            EXPECT_EQ(pages->currentIndex(), i);
            EXPECT_TRUE(W<QWidget>(contenus[i])->isVisible());
        }
    }
}

// A library folder whose name holds "&": its page's tab and its search box
// show it once.
TEST_F(Dlg100Test, UnDossierAvecEsperluetteSeLitTelQuel)
{
    const QString dossier = DossierDonneesCommunes() + QStringLiteral("sym_R&D/");
    QDir().mkpath(dossier + QStringLiteral("sub"));
    Ecrire(dossier + QStringLiteral("sub/cap.xsy"));
    OptionDossier.DV_RepSym1 = dossier;
    TDlg100 d(nullptr);
    d.resize(582, 382);
    d.show();
    auto* pages = d.findChild<VIzoZuviVorivod*>(QStringLiteral("JPP"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(essai::TexteOnglet(pages->tabBar(), 0).trimmed(), QStringLiteral("R&D ( D1 )"));
    EXPECT_EQ(essai::TexteMontre(d.findChild<QCheckBox*>(QStringLiteral("CBC1"))), dossier);
}

// Choosing a quick-symbol button's symbol starts each time from the first
// library folder's first sub-folder and its first file, on the first page,
// wherever the last choice left the dialog.
TEST_F(Dlg100Test, LeChoixPourUnBoutonRepartDuPremierSousDossier)
{
    QDir().mkpath(Lib + QStringLiteral("sub2"));
    Ecrire(Lib + QStringLiteral("sub2/diode.xsy"));
    QStringList vus;
    TGardeService<int(QDialog&)> modal(ServiceExecuteurModal(), [&](QDialog& d) {
        d.show();
        const QListWidgetItem* dossier = W<QListWidget>("LBDir")->currentItem();
        vus << QStringLiteral("%1 %2 %3")
                   .arg(W<VIzoZuviVorivod>("JPP")->currentIndex())
                   .arg(dossier ? dossier->text() : QString())
                   .arg(D->FichierSymbole());
        // Elsewhere: another sub-folder (listed anew by the folder's
        // button) and its file, the search page.
        QTest::mouseClick(W<QToolButton>("SB1"), Qt::LeftButton);
        CliquerEntree("LBDir", 1);
        W<VIzoZuviVorivod>("JPP")->setCurrentIndex(4);
        QTest::mouseClick(W<QPushButton>("BitBtn2"), Qt::LeftButton);  // "Fermer"
        return int(QDialog::Rejected);
    });
    IDlg100* i = Dlg100();
    ASSERT_EQ(i, D);
    i->SetOption(IDlg100::TOptionDlg100{.PlacerSymbole = false, .UseD2D3 = false});
    i->ShowModal();
    ASSERT_EQ(D->FichierSymbole(), QStringLiteral("diode"));
    i->ShowModal();
    EXPECT_EQ(vus, (QStringList{"0 sub cap", "0 sub cap"}));
}

// Until a symbol is loaded the preview shows how to start; a click on those
// lines still reaches the preview.
// Return chooses no button of the dialog: on the gate page, the first of its
// buttons would otherwise set every pin's length to 0, behind a search typed
// or a choice made there.
TEST_F(Dlg100Test, EntreeNeChoisitAucunBouton)
{
    D->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(D));
    ASSERT_TRUE(W<QPushButton>("BtnOK")->isEnabled());
    const auto longueurs = [this] {
        QList<int> l;
        for (int i = 0; i < D->S->LBr.Count(); ++i)
            if (const TBroche* b = D->S->LBr.Broche(i))
                l << b->Long;
        return l;
    };
    const QList<int> avant = longueurs();
    ASSERT_FALSE(avant.isEmpty());
    ASSERT_NE(avant.front(), 0);
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(2);
    auto* choix = W<QCheckBox>("CBNum");
    choix->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(choix->isVisible());
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : D;
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(focus, Qt::Key_Enter);
    EXPECT_EQ(longueurs(), avant);
    EXPECT_TRUE(D->isVisible());
}

TEST_F(Dlg100Test, AideDuVoletJusquAuPremierSymbole)
{
    const QString vide = Dossiers.Racine() + QStringLiteral("vide/");
    QDir().mkpath(vide);
    OptionDossier.DV_RepSym1 = vide;
    TDlg100 d(nullptr);
    d.resize(582, 382);
    d.show();
    auto* panel = d.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisibleTo(&d));
    QStringList lignes;
    for (const QLabel* l : panel->findChildren<QLabel*>())
        lignes << l->text();
    EXPECT_EQ(lignes, (QStringList{"Cliquer dans la liste pour choisir", "Cliquer ensuite ici pour agrandir le dessin",
                                   "Les symboles peuvent se glisser-", "déposer de la liste sur le schéma"}));
    auto* jpp = d.findChild<VIzoZuviVorivod*>(QStringLiteral("JPP"));
    QTest::mouseClick(panel->parentWidget(), Qt::LeftButton, {}, panel->geometry().center());
    EXPECT_FALSE(jpp->isVisible());
    QTest::mouseClick(panel->parentWidget(), Qt::LeftButton, {}, panel->geometry().center());
    EXPECT_TRUE(jpp->isVisible());

    OptionDossier.DV_RepSym1 = Lib;
    QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("SB1")), Qt::LeftButton);
    EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("BtnOK"))->isEnabled());
    EXPECT_FALSE(panel->isVisibleTo(&d));
}

// The label over the lists names the entry under the pointer and hides
// outside the entries, also when the pointer leaves the list.
TEST_F(Dlg100Test, EtiquetteDeSurvol)
{
    D->show();
    auto* flb = W<QListWidget>("FLB");
    auto* lab = W<QLabel>("LabFLB");
    const int x0 = lab->x();
    QTest::mouseMove(flb->viewport(), flb->visualItemRect(flb->item(2)).center());
    EXPECT_TRUE(lab->isVisible());
    EXPECT_EQ(lab->text(), QStringLiteral("Resistor"));
    QTest::mouseMove(flb->viewport(), QPoint(5, flb->viewport()->height() - 3));  // below the last entry
    EXPECT_FALSE(lab->isVisible());
    QTest::mouseMove(flb->viewport(), flb->visualItemRect(flb->item(0)).center());
    EXPECT_EQ(lab->text(), QStringLiteral("cap"));
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(flb->viewport(), &sortie);
    EXPECT_FALSE(lab->isVisible());
    // The folder buttons stay in place.
    QApplication::processEvents();
    EXPECT_EQ(lab->x(), x0);
}

// A drag from the file list shows the program's symbol cursor, its hot spot
// at the centre where the drag cursor has it.
TEST_F(Dlg100Test, GlisserAvecLeCurseurSymbole)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(7, 7, Qt::red);
    DefinirCurseurProgramme(16, QCursor(QPixmap::fromImage(image), 7, 7));
    std::unique_ptr<QDrag> drag(D->NouveauGlisser(W<QListWidget>("FLB"), QStringLiteral("TDlg100.FLB")));
    DefinirCurseurProgramme(16, QCursor(Qt::ArrowCursor));
    const QImage curseur = drag->dragCursor(Qt::CopyAction).toImage();
    ASSERT_FALSE(curseur.isNull());
    EXPECT_EQ(curseur.pixelColor(curseur.width() / 2, curseur.height() / 2), QColor(Qt::red));
    EXPECT_EQ(drag->mimeData()->data(QString::fromLatin1(MimeSymboleGlisse)), QByteArray("TDlg100.FLB"));
}

// A picture of the dialog on a loaded symbol, written only when
// DRAVOLIN_CAPTURE names a folder (run under xvfb-run).
TEST_F(Dlg100Test, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    {
        const QString vide = Dossiers.Racine() + QStringLiteral("vide/");
        QDir().mkpath(vide);
        OptionDossier.DV_RepSym1 = vide;
        TDlg100 d(nullptr);
        d.resize(582, 382);
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dossier + QStringLiteral("/dlg100_aide.png")));
        OptionDossier.DV_RepSym1 = Lib;
    }
    D->show();
    CliquerEntree("FLB", 1);
    W<QCheckBox>("CB10")->setChecked(true);
    W<TScrollBoxPaint>("SBP")->Invalider();
    QApplication::processEvents();
    EXPECT_TRUE(D->grab().save(dossier + QStringLiteral("/dlg100.png")));
    W<VIzoZuviVorivod>("JPP")->setCurrentIndex(4);
    W<QCheckBox>("CBC1")->setChecked(true);
    W<QLineEdit>("EditC")->setText(QStringLiteral("res"));
    QTest::mouseClick(W<QPushButton>("BitBtnC1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(D->grab().save(dossier + QStringLiteral("/dlg100_recherche.png")));
    // Reduced, the last tabs brought into view by the bar's arrows; then the
    // pages hidden by a press on the preview.
    QTest::mouseClick(W<QPushButton>("Button5"), Qt::LeftButton);
    essai::CliquerOnglet(W<VIzoZuviVorivod>("JPP")->tabBar(), 4);
    QApplication::processEvents();
    EXPECT_TRUE(D->grab().save(dossier + QStringLiteral("/dlg100_reduit.png")));
    QWidget* apercu = W<TScrollBoxPaint>("SBP")->viewport();
    QTest::mouseClick(apercu, Qt::LeftButton, {}, apercu->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(D->grab().save(dossier + QStringLiteral("/dlg100_reduit_sans_pages.png")));
}

}  // namespace
