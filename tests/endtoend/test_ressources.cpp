// Windows of the Tools menu and of the editor reached as a user reaches them:
// the Internet resources window's buttons (the author's contact question
// among them), the search boxes of the library browser, a symbol's linked
// file that cannot be found, and the page tree of the paged dialogs under a
// click on its empty part.

#include "programme.h"

#include "dialogs/dlg109.h"
#include "foundation/dossiers.h"
#include "foundation/ui/vizozuvivorivod.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <optional>

namespace {

using namespace e2e;

// The first resistor of the ladder of GenererSchemaFeuillesA4: the top edge
// of its body, where a user picks it.
constexpr TPoint BordR1(2600, 2250);

template <class T>
T* Enfant(QDialog& d, const QString& nom)
{
    T* w = d.findChild<T*>(nom);
    EXPECT_NE(w, nullptr) << nom.toStdString();
    return w;
}

void Clic(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

/// Every link button of "Ressources Internet" opens one web page; the
/// author's contact asks first and opens its page only on "Oui".
TEST_F(ProgrammeTest, RessourcesInternetChaqueBoutonOuvreSaPage)
{
    const struct
    {
        const char* Bouton;
        std::optional<TModalResult> Reponse;  ///< the question's answer, when one is asked
        int NbUrls;
    } cas[] = {
        {"BtnURL1", {}, 1},     {"BitBtn4", {}, 1},     {"BitBtn5", {}, 1},    {"BtnSociete1", {}, 1},
        {"BtnSociete2", {}, 1}, {"BitBtn14", mrYes, 1}, {"BitBtn14", mrNo, 0},
    };
    QStringList pages;
    for (const auto& k : cas) {
        const QString bouton = QString::fromLatin1(k.Bouton);
        SCOPED_TRACE(bouton.toStdString());
        Exterieur().Vider();
        if (k.Reponse)
            Exterieur().Reponses.push_back(*k.Reponse);
        bool vu = false;
        Exterieur().Scripts.push_back([&](QDialog& d) {
            vu = true;
            EXPECT_EQ(d.windowTitle(), u"Ressources Internet");
            if (bouton == u"BitBtn14")
                Capturer(QStringLiteral("ressources_internet"), &d);
            if (auto* b = Enfant<QPushButton>(d, bouton)) {
                EXPECT_TRUE(b->isVisible());
                Clic(b);
            }
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        ASSERT_TRUE(CliquerMenu(QStringLiteral("ComInternet")));
        EXPECT_TRUE(vu) << Exterieur().Dialogues.join(u' ').toStdString();
        ASSERT_EQ(Exterieur().Urls.size(), size_t(k.NbUrls));
        if (k.NbUrls > 0) {
            pages << Exterieur().Urls[0].toString();
            EXPECT_EQ(Exterieur().Urls[0].scheme(), u"https");
            EXPECT_FALSE(Exterieur().Urls[0].host().isEmpty());
        }
        // The contact question, asked once before its page opens; the other
        // buttons ask nothing.
        std::vector<TDemandeMessage> questions;
        for (const TDemandeMessage& m : Exterieur().Messages)
            if (m.Texte.contains(u"contacter l'auteur"))
                questions.push_back(m);
        ASSERT_EQ(questions.size(), k.Reponse ? 1u : 0u) << Exterieur().Textes().join(u'|').toStdString();
        if (k.Reponse) {
            EXPECT_EQ(questions[0].Kind, mtInformation);
            EXPECT_EQ(questions[0].Buttons, mbYesNo);
        }
    }
    // Each button has a page of its own.
    QStringList distinctes = pages;
    distinctes.removeDuplicates();
    EXPECT_EQ(distinctes, pages);
}

class BibliothequeTest : public EchelleTest
{
protected:
    BibliothequeTest() : EchelleTest(QStringLiteral("bibliotheque")) {}
    void SetUp() override
    {
        EchelleTest::SetUp();
        FDossiers = OptionDossier;
    }
    void TearDown() override
    {
        OptionDossier = FDossiers;
        EchelleTest::TearDown();
    }

private:
    TOptionDossier FDossiers;
};

/// The "Recherche" page of the library browser names each library folder in
/// its box (a long path shortened), and an empty setting is "(vide)",
/// unticked and disabled; a folder set again is offered again.
TEST_F(BibliothequeTest, CasesDeRechercheNommentLesDossiers)
{
    TChild* c = Ouvrir(QStringLiteral("bib"));
    ASSERT_NE(c, nullptr);
    const QString longue = DossierBibliotheque();
    ASSERT_GT(longue.size(), 40);
    OptionDossier.DV_RepSym1 = longue;
    OptionDossier.DV_RepSym2.clear();
    OptionDossier.DV_RepSym3 = QStringLiteral("/tmp/");

    const auto regarder = [](QDialog& d, const QStringList& legendes, const QList<bool>& actives) {
        auto* jpp = Enfant<VIzoZuviVorivod>(d, QStringLiteral("JPP"));
        ASSERT_NE(jpp, nullptr);
        jpp->setCurrentIndex(1);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            auto* cb = Enfant<QCheckBox>(d, QStringLiteral("CBC%1").arg(n));
            ASSERT_NE(cb, nullptr);
            EXPECT_EQ(cb->text(), legendes[n - 1]);
            EXPECT_EQ(cb->isEnabled(), actives[n - 1]);
            if (!actives[n - 1])
                EXPECT_FALSE(cb->isChecked());
            else if (!cb->isChecked())
                Clic(cb);  // ticked by the user for the next showing
        }
        Capturer(QStringLiteral("bibliotheque_recherche"), &d);
        QTest::keyClick(&d, Qt::Key_Escape);
    };

    Exterieur().Scripts.push_back([&](QDialog& d) {
        regarder(d, {QStringLiteral("/.../sym_electronic/"), QStringLiteral("(vide)"), QStringLiteral("/tmp/")},
                 {true, false, true});
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB340")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();

    // The second folder set, the third emptied while its box was ticked.
    OptionDossier.DV_RepSym2 = QStringLiteral("/tmp/");
    OptionDossier.DV_RepSym3.clear();
    Exterieur().Scripts.push_back([&](QDialog& d) {
        regarder(d, {QStringLiteral("/.../sym_electronic/"), QStringLiteral("/tmp/"), QStringLiteral("(vide)")},
                 {true, true, false});
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB340")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
}

/// A symbol's linked file opened from its properties ("Lien externe"): found
/// in the document's folder it opens; found nowhere, the warning names the
/// file and the two folders searched.
TEST_F(BibliothequeTest, FichierLieIntrouvableNommeLesDossiersCherches)
{
    TChild* c = Ouvrir(QStringLiteral("liens"));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(EcrireOctets(Dossier + QStringLiteral("/present.pdf"), "%PDF-1.4\n"));
    const struct
    {
        QString Lien;
        bool Ouvert;
    } cas[] = {
        {QStringLiteral("/ailleurs/docs/present.pdf"), true},
        {QStringLiteral("/ailleurs/docs/absent.pdf"), false},
    };
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB603")));
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Lien.toStdString());
        Exterieur().Vider();
        Exterieur().Scripts.push_back([&](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg109&>(d);
            const auto noeuds = dlg.TV->findItems(QStringLiteral("Lien externe"), Qt::MatchExactly);
            ASSERT_EQ(noeuds.size(), 1);
            QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {}, dlg.TV->visualItemRect(noeuds[0]).center());
            ASSERT_TRUE(dlg.Edit112->isVisible());
            dlg.Edit112->setFocus();
            dlg.Edit112->selectAll();
            QTest::keyClicks(dlg.Edit112, k.Lien);
            Clic(dlg.Btn112);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        TZone(*c).Clic(BordR1);
        EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
        if (k.Ouvert) {
            ASSERT_EQ(Exterieur().Urls.size(), 1u);
            EXPECT_EQ(Exterieur().Urls[0], QUrl::fromLocalFile(Dossier + QStringLiteral("/present.pdf")));
            EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();
        } else {
            EXPECT_TRUE(Exterieur().Urls.empty());
            ASSERT_EQ(Exterieur().Messages.size(), 1u);
            EXPECT_EQ(Exterieur().Messages[0].Kind, mtWarning);
            EXPECT_EQ(Exterieur().Messages[0].Texte,
                      QStringLiteral("Erreur d'éxécution: \r\r/ailleurs/docs/absent.pdf: \r\r"
                                     "Ce fichier est introuvable.\r\r\r"
                                     "Informations supplémentaires sur l'erreur: \r"
                                     "Nom du fichier: absent.pdf\r"
                                     "Dossiers de recherche: \r"
                                     " - /ailleurs/docs/\r - ")
                          + Dossier + u'/');
        }
    }
    Touche(Qt::Key_Escape);
}

/// The page tree of a paged dialog (the about box, the options) keeps the
/// page shown when the user clicks its empty part, and a page name shows
/// that page again.
TEST_F(ProgrammeTest, ClicDansLeVideDeLArbreGardeLaPage)
{
    for (const char* commande : {"ComAPropos", "ComOption"}) {
        SCOPED_TRACE(commande);
        Exterieur().Vider();
        bool vu = false;
        Exterieur().Scripts.push_back([&](QDialog& d) {
            vu = true;
            auto* tv = Enfant<QTreeWidget>(d, QStringLiteral("TV"));
            ASSERT_NE(tv, nullptr);
            auto* pages = d.findChild<VIzoZuviVorivod*>();
            ASSERT_NE(pages, nullptr);
            ASSERT_GE(tv->topLevelItemCount(), 3);
            QTreeWidgetItem* deuxieme = tv->topLevelItem(1);
            QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(deuxieme).center());
            QWidget* page = pages->currentWidget();
            ASSERT_TRUE(page->isVisible());
            const int index = pages->currentIndex();

            // Below the last node.
            const QRect dernier = tv->visualItemRect(tv->topLevelItem(tv->topLevelItemCount() - 1));
            const QPoint vide(dernier.left() + 10, tv->viewport()->height() - 3);
            ASSERT_GT(vide.y(), dernier.bottom()) << "the tree is full of nodes";
            ASSERT_EQ(tv->itemAt(vide), nullptr);
            QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, vide);
            EXPECT_EQ(pages->currentWidget(), page);
            EXPECT_TRUE(page->isVisible());
            EXPECT_TRUE(pages->isTabVisible(index));
            EXPECT_EQ(tv->selectedItems(), QList<QTreeWidgetItem*>{deuxieme});

            // A double click there, or Ctrl on the chosen name, neither; then
            // another page by its name.
            QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, vide);
            EXPECT_TRUE(page->isVisible());
            QTest::mouseClick(tv->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              tv->visualItemRect(deuxieme).center());
            EXPECT_TRUE(page->isVisible());
            EXPECT_EQ(tv->selectedItems(), QList<QTreeWidgetItem*>{deuxieme});
            QTreeWidgetItem* troisieme = tv->topLevelItem(2);
            QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(troisieme).center());
            EXPECT_NE(pages->currentWidget(), page);
            EXPECT_TRUE(pages->currentWidget()->isVisible());
            EXPECT_FALSE(pages->isTabVisible(index));
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        ASSERT_TRUE(CliquerMenu(QString::fromLatin1(commande)));
        EXPECT_TRUE(vu) << Exterieur().Dialogues.join(u' ').toStdString();
    }
}

TEST_F(ProgrammeTest, LOngletTitreSuitLaLargeurDesPages)
{
    for (const char* commande : {"ComAPropos", "ComOption"}) {
        SCOPED_TRACE(commande);
        Exterieur().Vider();
        bool vu = false;
        Exterieur().Scripts.push_back([&](QDialog& d) {
            vu = true;
            auto* pages = d.findChild<VIzoZuviVorivod*>();
            ASSERT_NE(pages, nullptr);
            const int index = pages->currentIndex();
            // As shown: the title tab spans the pages, less 4 pixels.
            EXPECT_EQ(pages->tabBar()->tabRect(index).width(), pages->width() - 4);
            // The pages made wider (as a wider dialog makes them, where its
            // layout lets them grow).
            const int avant = pages->width();
            pages->resize(avant + 120, pages->height());
            ASSERT_EQ(pages->width(), avant + 120);
            EXPECT_EQ(pages->tabBar()->tabRect(index).width(), pages->width() - 4);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
        });
        ASSERT_TRUE(CliquerMenu(QString::fromLatin1(commande)));
        EXPECT_TRUE(vu) << Exterieur().Dialogues.join(u' ').toStdString();
    }
}

}  // namespace
