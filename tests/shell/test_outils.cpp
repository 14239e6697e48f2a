// The sheet and symbol tool windows on the real main window with an open
// document: lists, clicks, keys passed to the editor window, the dialogs
// they open and their rebinding when undo replaces the document.

#include "mdiessai.h"

#include "dialogs/dialoguesmodifier.h"
#include "dialogs/dlg109.h"
#include "dialogs/dlg115.h"
#include "editor/annuler.h"
#include "editor/glissesymbole.h"
#include "foundation/inifile.h"
#include "foundation/option.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "model/setfolio.h"
#include "schematic/symbole.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"

#include <QActionGroup>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <tuple>

namespace {

class ToolTest : public MDITest
{
protected:
    /// Three sheets of three symbols; sheet 1 holds "R2 - 10k",
    /// "C1 - 100n" and "R10 - 1k" in that order.
    /// APrefixe starts every designator (a second document tells its own).
    TChild* Ouvrir(TMDI& m, const QString& ANom = QStringLiteral("outils.dv5"), const QString& APrefixe = {})
    {
        InstallerDialoguesModifier();
        auto s = GenererSchemaFeuillesA4(3, 1, 3);
        const char* const noms[][2] = {{"R2", "10k"}, {"C1", "100n"}, {"R10", "1k"}};
        for (int i = 0; i < s->ListS.Count(); ++i) {
            TSymbole* sym = s->ListS.GetSymbole(i);
            sym->Champ[1].Text = APrefixe + QString::fromLatin1(noms[i % 3][0])
                                 + (i >= 3 ? QString::number(i / 3) : QString());
            sym->Champ[2].Text = QString::fromLatin1(noms[i % 3][1]);
        }
        const QString doc = Chemin(ANom);
        s->FileName = doc;
        s->EcrireFichier();
        TChild* c = m.OuvrirSchemaAjuste(doc);
        m.ToolFol->show();
        m.ToolSym->show();
        QApplication::processEvents();
        return c;
    }

    /// The lines of either tool window's list.
    template <class L>
    static QStringList Textes(const L* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    static void Cliquer(QListWidget* l, int ligne, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(l->viewport(), b, Qt::NoModifier, l->visualItemRect(l->item(ligne)).center());
    }
};

TEST_F(ToolTest, FeuillesSuiventLeDocument)
{
    auto m = CreerMDI();
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    TToolFol& f = *m->ToolFol;
    // Tool windows on top, owned by the main window.
    EXPECT_EQ(f.parentWidget(), m.get());
    EXPECT_TRUE(f.windowFlags() & Qt::Tool);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Feuilles"));

    QStringList menu;
    for (const QAction* a : m->dxBarListItemFolio->actions())
        menu << a->text();
    EXPECT_EQ(Textes(f.LBToolFol), menu);
    ASSERT_EQ(f.LBToolFol->count(), 3);
    EXPECT_EQ(f.PanFeuActif->text(), QStringLiteral("01 - Feuille 1"));

    // A click on another sheet shows it.
    Cliquer(f.LBToolFol, 2);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    EXPECT_EQ(f.PanFeuActif->text(), QStringLiteral("03 - Feuille 3"));
    // On the active one: a bold flash until the timer's tick.
    Cliquer(f.LBToolFol, 2);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    EXPECT_TRUE(f.PanFeuActif->font().bold());
    EXPECT_TRUE(f.Timer1->isActive());
    f.Timer1Timer();
    EXPECT_FALSE(f.PanFeuActif->font().bold());
    EXPECT_FALSE(f.Timer1->isActive());

    // Page Down moves the editor one sheet, wrapping from the last; Page Up
    // back. The list itself does not move on them.
    f.LBToolFol->setFocus();
    QTest::keyClick(f.LBToolFol, Qt::Key_PageDown);
    EXPECT_EQ(c->Sch->Dive.FActif, 0);
    EXPECT_EQ(f.LBToolFol->currentRow(), 0);
    QTest::keyClick(f.LBToolFol, Qt::Key_PageUp);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);

    // The buttons: first, next (cyclic), previous, last.
    QTest::mouseClick(f.SB1, Qt::LeftButton);
    EXPECT_EQ(c->Sch->Dive.FActif, 0);
    QTest::mouseClick(f.SB2, Qt::LeftButton);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    QTest::mouseClick(f.SB3, Qt::LeftButton);
    EXPECT_EQ(c->Sch->Dive.FActif, 0);
    QTest::mouseClick(f.SB4, Qt::LeftButton);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);

    // Another key reaches the editor window once: "+" zooms in one step.
    const double z0 = c->Zoom;
    QTest::keyClick(f.LBToolFol, '+');
    const double z1 = c->Zoom;
    EXPECT_GT(z1, z0);
    c->ChangerZoom(z0, true, false);
    c->FormKeyPress(u'+');
    EXPECT_EQ(c->Zoom, z1);

    // An empty part of the list opens the sheet popup.
    QStringList menus;
    TGardeService<QAction*(QMenu&, const QPoint&)> executeur(ServiceExecuteurMenu(), [&](QMenu& mn, const QPoint&) {
        menus << mn.objectName();
        return static_cast<QAction*>(nullptr);
    });
    QTest::mouseClick(f.LBToolFol->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, f.LBToolFol->viewport()->height() - 3));
    EXPECT_EQ(menus, QStringList{QStringLiteral("dxBarPopupMenuFeuille")});

    // Closing the window unbinds both tool windows.
    c->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(f.Sch, nullptr);
    EXPECT_EQ(m->ToolSym->Sch, nullptr);
    EXPECT_EQ(f.LBToolFol->count(), 0);
    EXPECT_EQ(m->ToolSym->LBToolSym->count(), 0);
    EXPECT_FALSE(m->ToolSym->SB4->isEnabled());
}

TEST_F(ToolTest, SymbolesTriesChoisisEtRebranches)
{
    auto m = CreerMDI();
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    TToolSym& t = *m->ToolSym;
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Symboles"));
    // The active sheet, by name with numbers in order, no sheet prefix.
    EXPECT_EQ(Textes(t.LBToolSym),
              (QStringList{QStringLiteral("C1 - 100n"), QStringLiteral("R2 - 10k"), QStringLiteral("R10 - 1k")}));
    for (QToolButton* b : {t.SB1, t.SB2, t.SB3, t.SB4, t.SB5})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(t.PanFolio->text().startsWith(QStringLiteral("Feuille: ")));

    // Sheets 2 and 3 through the sheet selection dialog: sheet prefixes.
    QStringList dialogues;
    TSymbole* ouvert = nullptr;
    TGardeService<int(QDialog&)> executeur(ServiceExecuteurModal(), [&](QDialog& d) {
        dialogues << QString::fromLatin1(d.metaObject()->className());
        if (auto* d115 = qobject_cast<TDlg115*>(&d)) {
            InitSetFolio(1, d115->SetFolio);
            AjouterFolioAuSet(2, d115->SetFolio);
            return int(QDialog::Accepted);
        }
        if (auto* d109 = qobject_cast<TDlg109*>(&d))
            ouvert = d109->S;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(t.SB1, Qt::LeftButton);
    ASSERT_EQ(t.LBToolSym->count(), 6);
    for (const QString& s : Textes(t.LBToolSym))
        EXPECT_TRUE(s.startsWith(QStringLiteral("02 - ")) || s.startsWith(QStringLiteral("03 - "))) << s.toStdString();
    // By sheet, then by number of pins keeps them all.
    QTest::mouseClick(t.SB3, Qt::LeftButton);
    EXPECT_TRUE(t.LBToolSym->item(0)->text().startsWith(QStringLiteral("02 - ")));
    EXPECT_TRUE(t.LBToolSym->item(5)->text().startsWith(QStringLiteral("03 - ")));
    // The active sheet again, followed on later changes.
    QTest::mouseClick(t.SB2, Qt::LeftButton);
    QTest::mouseClick(t.SB4, Qt::LeftButton);
    EXPECT_EQ(t.LBToolSym->item(0)->text(), QStringLiteral("C1 - 100n"));
    c->ChangerFolio(1);
    EXPECT_EQ(t.LBToolSym->item(0)->text(), QStringLiteral("C11 - 100n"));

    // A double click opens the properties of that symbol.
    QTest::mouseDClick(t.LBToolSym->viewport(), Qt::LeftButton, Qt::NoModifier, t.LBToolSym->RectLigne(1).center());
    EXPECT_EQ(dialogues.last(), QStringLiteral("TDlg109"));
    ASSERT_NE(ouvert, nullptr);
    EXPECT_EQ(ouvert->Champ[1].Text, QStringLiteral("R21"));
    EXPECT_EQ(t.LBToolSym->currentRow(), 1);

    // The drag data names its source and the document.
    std::unique_ptr<QMimeData> donnees(t.DonneesGlisser());
    ASSERT_NE(donnees, nullptr);
    TGlisseSymbole g;
    ASSERT_TRUE(DecoderGlisseSymbole(donnees->data(QString::fromLatin1(MimeSymboleOutil)), g));
    EXPECT_EQ(g.Source, QStringLiteral("TToolSym"));
    EXPECT_TRUE(GlisseDuDocument(g, c->Sch.get()));
    EXPECT_EQ(c->Sch->ListS.GetSymbole(g.IndiceSymbole), ouvert);

    // Delete removes the symbol and the list follows; undo brings back the
    // old document and both windows show it.
    const int avant = c->Sch->ListS.Count();
    t.LBToolSym->setFocus();
    QTest::keyClick(t.LBToolSym, Qt::Key_Delete);
    EXPECT_EQ(c->Sch->ListS.Count(), avant - 1);
    EXPECT_EQ(Textes(t.LBToolSym), (QStringList{QStringLiteral("C11 - 100n"), QStringLiteral("R101 - 1k")}));
    TSchema* ancien = c->Sch.get();
    c->MenuEditionAnnuler(false);
    ASSERT_NE(c->Sch.get(), ancien);
    EXPECT_EQ(t.Sch, c->Sch.get());
    EXPECT_EQ(m->ToolFol->Sch, c->Sch.get());
    EXPECT_EQ(t.LBToolSym->count(), 3);
    EXPECT_EQ(m->ToolFol->LBToolFol->count(), 3);
    // The list's symbols are the new document's.
    for (int i = 0; i < t.ListS.Count(); ++i)
        EXPECT_GE(c->Sch->ListS.IndexOf(t.ListS[i]), 0);

    // Keys of the list reach the editor window once.
    const double z0 = c->Zoom;
    QTest::keyClick(t.LBToolSym, '+');
    const double z1 = c->Zoom;
    EXPECT_GT(z1, z0);
    c->ChangerZoom(z0, true, false);
    c->FormKeyPress(u'+');
    EXPECT_EQ(c->Zoom, z1);
}

// Two documents share the symbol tool window: its list follows the active
// window (chosen from the window menu, as a user does), and a symbol deleted
// from the list goes from that document only.
TEST_F(ToolTest, DeuxDocumentsPartagentLaFenetreDesSymboles)
{
    auto m = CreerMDI();
    TChild* a = Ouvrir(*m);
    ASSERT_NE(a, nullptr);
    TChild* b = Ouvrir(*m, QStringLiteral("autre.dv5"), QStringLiteral("X"));
    ASSERT_NE(b, nullptr);
    TToolSym& t = *m->ToolSym;
    const auto activer = [&](TChild* c) {
        emit m->Menu(QStringLiteral("M40"))->aboutToShow();
        for (QAction* e : m->dxBarListItemFenetre->actions())
            if (e->text().contains(QFileInfo(c->Sch->FileName).fileName()))
                e->trigger();
        QApplication::processEvents();
        ASSERT_EQ(m->ChildActif(), c);
    };
    const QStringList feuille1A{QStringLiteral("C1 - 100n"), QStringLiteral("R2 - 10k"), QStringLiteral("R10 - 1k")};
    const QStringList feuille1B{QStringLiteral("XC1 - 100n"), QStringLiteral("XR2 - 10k"), QStringLiteral("XR10 - 1k")};
    EXPECT_EQ(Textes(t.LBToolSym), feuille1B);

    activer(a);
    EXPECT_EQ(t.Sch, a->Sch.get());
    EXPECT_EQ(Textes(t.LBToolSym), feuille1A);
    // A's second sheet, then B again: B's first sheet.
    QTest::mouseClick(m->ToolFol->SB3, Qt::LeftButton);
    EXPECT_EQ(a->Sch->Dive.FActif, 1);
    EXPECT_EQ(t.LBToolSym->item(0)->text(), QStringLiteral("C11 - 100n"));
    activer(b);
    EXPECT_EQ(Textes(t.LBToolSym), feuille1B);

    // Delete from the list in B: B loses that symbol, A keeps all of its.
    const int symbolesA = a->Sch->ListS.Count();
    const int symbolesB = b->Sch->ListS.Count();
    QTest::mouseClick(t.LBToolSym->viewport(), Qt::LeftButton, Qt::NoModifier, t.LBToolSym->RectLigne(0).center());
    t.LBToolSym->setFocus();
    QTest::keyClick(t.LBToolSym, Qt::Key_Delete);
    EXPECT_EQ(b->Sch->ListS.Count(), symbolesB - 1);
    EXPECT_EQ(Textes(t.LBToolSym), (QStringList{QStringLiteral("XR2 - 10k"), QStringLiteral("XR10 - 1k")}));
    activer(a);
    EXPECT_EQ(a->Sch->ListS.Count(), symbolesA);
    EXPECT_EQ(t.LBToolSym->item(0)->text(), QStringLiteral("C11 - 100n"));
    EXPECT_EQ(t.LBToolSym->count(), 3);
}

TEST_F(ToolTest, UneFeuilleSansChoixDeFeuilles)
{
    auto m = CreerMDI();
    auto s = GenererSchemaFeuillesA4(1, 1, 2);
    const QString doc = Chemin(QStringLiteral("une.dv5"));
    s->FileName = doc;
    s->EcrireFichier();
    ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
    TToolSym& t = *m->ToolSym;
    EXPECT_EQ(Textes(t.LBToolSym), (QStringList{QStringLiteral("R1 - 4k7"), QStringLiteral("R2 - 1k")}));
    for (QToolButton* b : {t.SB1, t.SB2, t.SB3})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(t.SB4->isEnabled());
    EXPECT_TRUE(t.SB5->isEnabled());
    // A right click in the empty part opens the symbol popup.
    QStringList menus;
    TGardeService<QAction*(QMenu&, const QPoint&)> executeur(ServiceExecuteurMenu(), [&](QMenu& mn, const QPoint&) {
        menus << mn.objectName();
        return static_cast<QAction*>(nullptr);
    });
    t.show();
    QApplication::processEvents();
    QTest::mouseClick(t.LBToolSym->viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(5, t.LBToolSym->viewport()->height() - 3));
    EXPECT_EQ(menus, QStringList{QStringLiteral("dxBarPopupMenuSymb")});
}

// The panels of the tool windows never widen them: a sheet name or a set of
// sheets longer than the panel, bold or not, is cut with an ellipsis and the
// window keeps its size.
TEST_F(ToolTest, LesPanneauxGardentLaTailleDesFenetres)
{
    auto m = CreerMDI();
    auto s = GenererSchemaFeuillesA4(12, 1, 1);
    const QString nom = QStringLiteral("Alimentation principale, batteries et protections de la carte");
    s->GetFolio(9)->Nom = nom;
    const QString doc = Chemin(QStringLiteral("douze.dv5"));
    s->FileName = doc;
    s->EcrireFichier();
    ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
    TToolFol& f = *m->ToolFol;
    TToolSym& t = *m->ToolSym;
    f.show();
    t.show();
    // Their designed sizes.
    const QSize tailleFeuilles(256, 339);
    const QSize tailleSymboles(172, 248);
    ASSERT_EQ(f.size(), tailleFeuilles);
    ASSERT_EQ(t.size(), tailleSymboles);
    const auto verifier = [&](const std::string& quoi, QWidget& fenetre, const QSize& taille,
                              const TPanneauTexte& panneau) {
        QApplication::processEvents();
        EXPECT_GT(panneau.fontMetrics().horizontalAdvance(panneau.text()), taille.width())
            << quoi << ": not the case meant, the panel reads " << panneau.text().toStdString();
        EXPECT_EQ(fenetre.size(), taille) << quoi;
        EXPECT_LE(fenetre.minimumSizeHint().width(), taille.width()) << quoi;
        const QString vu = panneau.TexteVu();
        EXPECT_TRUE(vu.endsWith(QChar(0x2026)) && panneau.text().startsWith(vu.chopped(1)))
            << quoi << ": the panel shows " << vu.toStdString();
    };

    Cliquer(f.LBToolFol, 9);
    ASSERT_EQ(f.PanFeuActif->text(), QStringLiteral("10 - ") + nom);
    verifier("a long sheet name", f, tailleFeuilles, *f.PanFeuActif);
    Cliquer(f.LBToolFol, 9);
    ASSERT_TRUE(f.PanFeuActif->font().bold());
    verifier("the long name in bold", f, tailleFeuilles, *f.PanFeuActif);
    f.Timer1Timer();
    verifier("the flash over", f, tailleFeuilles, *f.PanFeuActif);

    // Four sheets chosen in the symbol window: their numbers are listed.
    TGardeService<int(QDialog&)> executeur(ServiceExecuteurModal(), [&](QDialog& d) {
        auto* d115 = qobject_cast<TDlg115*>(&d);
        if (!d115)
            return int(QDialog::Rejected);
        InitSetFolio(8, d115->SetFolio);
        for (int i = 9; i < 12; ++i)
            AjouterFolioAuSet(i, d115->SetFolio);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(t.SB1, Qt::LeftButton);
    verifier("four sheets chosen", t, tailleSymboles, *t.PanFolio);
}

TEST_F(ToolTest, PositionsGardeesEtApercuDessine)
{
    {
        auto m = CreerMDI();
        ASSERT_NE(Ouvrir(*m), nullptr);
        m->ToolFol->resize(300, 400);
        m->ToolSym->resize(200, 280);
        // The symbol preview of a hint: something drawn in the box, nothing
        // for an index off the list.
        Options.ApercuHint.Symbole.Taille = 150;
        QImage vide(150, 150, QImage::Format_RGB32);
        vide.fill(Qt::white);
        QImage image = vide;
        {
            QPainter p(&image);
            m->ToolSym->DessinerHint(p, 0);
        }
        EXPECT_NE(image, vide);
        QImage hors = vide;
        {
            QPainter p(&hors);
            m->ToolSym->DessinerHint(p, 99);
        }
        EXPECT_EQ(hors, vide);
        // Shown as the hint of an item when the option asks for it.
        TListeSymboles* l = m->ToolSym->LBToolSym;
        const QPoint p = l->RectLigne(0).center();
        Options.ApercuHint.Symbole.Visible = true;
        QHelpEvent hint(QEvent::ToolTip, p, l->viewport()->mapToGlobal(p));
        QApplication::sendEvent(l->viewport(), &hint);
        ASSERT_NE(m->ToolSym->Apercu(), nullptr);
        EXPECT_TRUE(m->ToolSym->Apercu()->isVisible());
        EXPECT_EQ(m->ToolSym->Apercu()->pixmap().size(), QSize(150, 150));
        QTest::mouseMove(l->viewport(), QPoint(5, l->viewport()->height() - 3));
        QEvent sortie(QEvent::Leave);
        QApplication::sendEvent(l->viewport(), &sortie);
        EXPECT_FALSE(m->ToolSym->Apercu()->isVisible());
        m->ToolSym->hide();
    }
    // Each window's size in its section; the visibility in the options.
    const TIniFile ini(NomFichierIni(4));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ToolFol"), QStringLiteral("width"), 0), 300);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("ToolS"), QStringLiteral("height"), 0), 280);
    EXPECT_TRUE(Options.ToolFolVisible);
    EXPECT_FALSE(Options.ToolComVisible);
}

// Each tool window comes back where it was saved; one saved on a monitor
// that is no longer there comes back centred on the screen, not out of reach.
TEST_F(ToolTest, PlacesRepriseEtRameneeSurLEcran)
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    {
        TIniFile ini(NomFichierIni(4), TEcritureIni::Differee);
        for (const auto& [section, x, y] : {std::tuple{QStringLiteral("ToolFol"), 40, 30},
                                            std::tuple{QStringLiteral("ToolS"), ecran.right() + 3000, -2500}}) {
            ini.WriteInteger(section, QStringLiteral("Left"), x);
            ini.WriteInteger(section, QStringLiteral("Top"), y);
            ini.WriteInteger(section, QStringLiteral("Width"), 210);
            ini.WriteInteger(section, QStringLiteral("Height"), 260);
        }
        ini.UpdateFile();
    }
    // Both shown at start, as the options say.
    Options.ToolFolVisible = true;
    Options.ToolComVisible = true;
    SauverOptions();
    auto m = CreerMDI();
    QApplication::processEvents();
    ASSERT_TRUE(m->ToolFol->isVisible());
    ASSERT_TRUE(m->ToolSym->isVisible());
    EXPECT_EQ(m->ToolFol->pos(), QPoint(40, 30));
    EXPECT_EQ(m->ToolFol->size(), QSize(210, 260));
    EXPECT_EQ(m->ToolSym->size(), QSize(210, 260));
    EXPECT_EQ(m->ToolSym->pos(), QPoint(ecran.x() + (ecran.width() - 210) / 2, ecran.y() + (ecran.height() - 260) / 2));

    // Saved as they stand when the program ends, and taken back so.
    m->ToolSym->move(60, 70);
    m.reset();
    auto n = CreerMDI();
    QApplication::processEvents();
    EXPECT_EQ(n->ToolSym->pos(), QPoint(60, 70));
    EXPECT_EQ(n->ToolFol->pos(), QPoint(40, 30));
}

// The picture hints of both lists: a sheet at the longer side of ahtf2, a
// symbol in a square of ahtf4, each window exactly the picture's size and
// kept on the screen near its bottom right corner; without the option or
// off the items, the list's own text hint.
TEST_F(ToolTest, ApercusDesListesGardesSurLEcran)
{
    auto m = CreerMDI();
    ASSERT_NE(Ouvrir(*m), nullptr);
    QListWidget* lf = m->ToolFol->LBToolFol;
    const auto survoler = [](QAbstractItemView* l, int ligne, QPoint global) {
        const QPoint p = ligne < 0 ? QPoint(5, l->viewport()->height() - 3)
                                   : l->visualRect(l->model()->index(ligne, 0)).center();
        QHelpEvent hint(QEvent::ToolTip, p, global.isNull() ? l->viewport()->mapToGlobal(p) : global);
        return QApplication::sendEvent(l->viewport(), &hint) && hint.isAccepted();
    };
    Options.ApercuHint.Feuille.Visible = false;
    Options.ApercuHint.Feuille.Taille = 200;
    survoler(lf, 1, {});
    EXPECT_EQ(m->ToolFol->Apercu(), nullptr);

    Options.ApercuHint.Feuille.Visible = true;
    survoler(lf, 1, {});
    ASSERT_NE(m->ToolFol->Apercu(), nullptr);
    QLabel* af = m->ToolFol->Apercu();
    EXPECT_TRUE(af->isVisible());
    const TPoint attendu = m->ToolFol->Sch->GetFolio(1)->SetDimCanvasApercu(200);
    EXPECT_EQ(af->size(), QSize(attendu.X, attendu.Y));
    EXPECT_EQ(attendu.X, 200);  // landscape: the width is the longer side
    // The sheet is drawn: not a plain page.
    const QImage image = af->pixmap().toImage();
    QImage page(image.size(), image.format());
    page.fill(image.pixel(image.width() / 2, 2));
    EXPECT_NE(image, page);
    // Moving to another item hides it.
    // Sent to the tool window itself: a move through the cursor reaches
    // whichever top-level window lies under that point.
    QTest::mouseMove(lf->window()->windowHandle(),
                     lf->viewport()->mapTo(lf->window(), lf->visualItemRect(lf->item(2)).center()));
    EXPECT_FALSE(af->isVisible());
    // Off the items there is no preview.
    survoler(lf, -1, {});
    EXPECT_FALSE(af->isVisible());

    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    survoler(lf, 0, zone.bottomRight());
    EXPECT_TRUE(af->isVisible());
    EXPECT_TRUE(zone.contains(af->geometry())) << af->geometry().x() << "," << af->geometry().y();
    EXPECT_EQ(af->geometry().bottomRight(), zone.bottomRight());
    EXPECT_EQ(af->size(), QSize(attendu.X, attendu.Y));

    TListeSymboles* ls = m->ToolSym->LBToolSym;
    Options.ApercuHint.Symbole.Visible = true;
    Options.ApercuHint.Symbole.Taille = 150;
    survoler(ls, 0, zone.bottomRight() - QPoint(10, 10));
    QLabel* as = m->ToolSym->Apercu();
    ASSERT_NE(as, nullptr);
    EXPECT_EQ(as->geometry(), QRect(zone.right() - 149, zone.bottom() - 149, 150, 150));
}

TEST_F(ToolTest, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto m = CreerMDI();
    m->move(0, 0);
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    m->ToolFol->move(900, 120);
    m->ToolSym->move(900, 480);
    m->ToolSym->resize(220, 260);
    QApplication::processEvents();
    // The preview hint of the second symbol.
    Options.ApercuHint.Symbole.Visible = true;
    Options.ApercuHint.Symbole.Taille = 150;
    TListeSymboles* l = m->ToolSym->LBToolSym;
    m->ToolSym->MontrerApercu(1, l->viewport()->mapToGlobal(l->RectLigne(1).center()));
    QTest::qWait(200);
    ASSERT_TRUE(QApplication::primaryScreen()->grabWindow(0).save(dossier + QStringLiteral("/outils.png")));
    // The preview hint of the third sheet.
    m->ToolSym->Apercu()->hide();
    Options.ApercuHint.Feuille.Visible = true;
    Options.ApercuHint.Feuille.Taille = 250;
    QListWidget* lf = m->ToolFol->LBToolFol;
    m->ToolFol->MontrerApercu(2, lf->viewport()->mapToGlobal(lf->visualItemRect(lf->item(2)).center()));
    QTest::qWait(200);
    ASSERT_TRUE(QApplication::primaryScreen()->grabWindow(0).save(dossier + QStringLiteral("/outils_feuille.png")));
}

}  // namespace

namespace {

// A drag from the symbol tool window's list that ends without reaching a
// window leaves the active window as it was: the symbol it was placing after
// the placement dialog's OK is still its ghost, and a click puts it down.
TEST_F(ToolTest, UnGlissementSansCibleLaisseLeSymboleEnPlacement)
{
    auto m = CreerMDI();
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    Options.Sym.Juxtaposition = false;
    TSymbole place;
    c->Sch->ListS.GetSymbole(0)->DupliquerDans(place);
    c->PlacerNewSymbole(place, 2);
    QWidget* zone = c->SB->viewport();
    QTest::mouseMove(zone, QPoint(150, 150));
    ASSERT_EQ(c->GetMode(), mSymboleNew);
    ASSERT_TRUE(c->GetValide());

    // Pressed on the list's first row and moved away: the drag starts, and
    // ends at once without a target (the offscreen display carries none).
    TToolSym& t = *m->ToolSym;
    QWidget* liste = t.LBToolSym->viewport();
    const QPoint depart = t.LBToolSym->RectLigne(0).center();
    QTest::mousePress(liste, Qt::LeftButton, Qt::NoModifier, depart);
    QMouseEvent bouge(QEvent::MouseMove, QPointF(depart + QPoint(40, 0)),
                      liste->mapToGlobal(QPointF(depart + QPoint(40, 0))), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(liste, &bouge);
    QTest::mouseRelease(liste, Qt::LeftButton, Qt::NoModifier, depart + QPoint(40, 0));

    EXPECT_EQ(c->GetMode(), mSymboleNew);
    EXPECT_TRUE(c->GetValide()) << "the placing ghost was taken away";
    const int avant = c->Sch->ListS.Count();
    QTest::mouseMove(zone, QPoint(220, 220));
    QTest::mouseClick(zone, Qt::LeftButton, Qt::NoModifier, QPoint(220, 220));
    EXPECT_EQ(c->Sch->ListS.Count(), avant + 1);
}

// A symbol dragged from the symbol tool window and dropped on the drawing
// area places a numbered copy of it; a drag naming another document is
// refused. A click on the sheet window's top panel renames the active sheet.
TEST_F(ToolTest, GlisserDepuisLaListeEtRenommerParLePanneau)
{
    auto m = CreerMDI();
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    TToolSym& t = *m->ToolSym;
    t.LBToolSym->setCurrentRow(0);
    std::unique_ptr<QMimeData> donnees(t.DonneesGlisser());
    ASSERT_NE(donnees, nullptr);
    QWidget* zone = c->SB->viewport();
    const int avant = c->Sch->ListS.Count();
    // Where the copy lands does not matter here: no overlap refusal.
    Options.Sym.Juxtaposition = false;
    // As a press on the list does before the drag starts.
    c->FirstDragDrop = true;
    const auto deposer = [&](QMimeData& d, QPoint p) {
        QDragEnterEvent entree(p, Qt::CopyAction, &d, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &entree);
        QDragMoveEvent survol(p, Qt::CopyAction, &d, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &survol);
        QDropEvent depot(QPointF(p), Qt::CopyAction, &d, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &depot);
    };
    deposer(*donnees, QPoint(200, 200));
    ASSERT_EQ(c->Sch->ListS.Count(), avant + 1);
    EXPECT_TRUE(c->GetAnnuler().Valide());

    // The same drag from another document places nothing.
    TGlisseSymbole g;
    ASSERT_TRUE(DecoderGlisseSymbole(donnees->data(QString::fromLatin1(MimeSymboleOutil)), g));
    g.Document += 8;
    c->FirstDragDrop = true;
    QMimeData autre;
    autre.setData(QString::fromLatin1(MimeSymboleOutil), EncoderGlisseSymbole(g));
    deposer(autre, QPoint(300, 300));
    EXPECT_EQ(c->Sch->ListS.Count(), avant + 1);

    QList<TChild*> renommees;
    TGardeService<bool(TChild&)> renommer(ServiceDialogueRenommerFolio(), [&](TChild& w) {
        renommees << &w;
        return false;
    });
    QTest::mouseClick(m->ToolFol->PanFeuActif, Qt::LeftButton);
    EXPECT_EQ(renommees, QList<TChild*>{c});

    // The Window menu's items show and hide the two tool windows.
    m->Element(QStringLiteral("M48"))->trigger();
    EXPECT_FALSE(m->ToolFol->isVisible());
    m->Element(QStringLiteral("M47"))->trigger();
    EXPECT_FALSE(m->ToolSym->isVisible());
    m->Element(QStringLiteral("M48"))->trigger();
    EXPECT_TRUE(m->ToolFol->isVisible());
}

// F9 and F12 bring back a tool window minimised alone (a task bar's button
// does it), as they bring back a hidden one; pressed again they hide it.
TEST_F(ToolTest, F9EtF12RamenentUneFenetreOutilMinimisee)
{
    auto m = CreerMDI();
    TChild* c = Ouvrir(*m);
    ASSERT_NE(c, nullptr);
    m->show();
    m->activateWindow();
    c->SB->viewport()->setFocus();
    QApplication::processEvents();
    for (const auto& [touche, outil] : {std::pair{Qt::Key_F9, static_cast<QWidget*>(m->ToolFol)},
                                        std::pair{Qt::Key_F12, static_cast<QWidget*>(m->ToolSym)}}) {
        const std::string nom = outil->objectName().toStdString();
        outil->setWindowState(outil->windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
        ASSERT_TRUE(outil->isMinimized()) << nom;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, touche);
        EXPECT_TRUE(outil->isVisible() && !outil->isMinimized()) << nom << " not brought back";
        QTest::keyClick(QApplication::focusWidget(), touche);
        EXPECT_FALSE(outil->isVisible()) << nom << " not hidden by the next press";
    }
}

}  // namespace
