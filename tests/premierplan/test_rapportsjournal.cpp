// Reports that come due together wait behind the journal: each comes once
// the journal that shows the previous one is closed, whichever way the user
// closes it (its frame's close button, as the window manager asks a window
// to close, « Fermer », Escape), and none is lost on the way, nor replaced
// by the documents opened meanwhile. The window manager is the tests'
// (openbox, or icewm with DRAVOLIN_WM); the reports are the program's own,
// told through its own queue into its own journal.

#include "gestionnairefenetres.h"
#include "programme.h"
#include "programmesessai.h"

#include "foundation/journal.h"
#include "foundation/quandlibre.h"
#include "foundation/service.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/verroudocument.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "schematic/schema.h"
#include "shell/instanceunique.h"
#include "support/ecranxvfb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QImage>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using e2e::Attendre;

/// Managed by the window manager.
bool Geree(quint32 id)
{
    const std::vector<quint32> pile = WM().Pile();
    return id && std::find(pile.begin(), pile.end(), id) != pile.end();
}

/// The text of the page the journal shows, as the user reads it.
QString PageLue()
{
    return HTMLJournal ? HTMLJournal->WB->toPlainText() : QString();
}

/// Every box that comes up while it lives: its text is noted, and it is
/// answered with its first button, as a user gets rid of it (a box runs its
/// own loop, in which this looks).
class TBoitesVues
{
public:
    TBoitesVues()
    {
        FMinuterie.setInterval(20);
        QObject::connect(&FMinuterie, &QTimer::timeout, [this] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible() || boite == FRepondue)
                return;
            FRepondue = boite;
            Textes << boite->text();
            if (!boite->buttons().isEmpty())
                QTest::mouseClick(boite->buttons().constFirst(), Qt::LeftButton);
            else
                boite->close();
        });
        FMinuterie.start();
    }

    std::string Dites() const { return Textes.join(QStringLiteral(" | ")).toStdString(); }

    QStringList Textes;

private:
    QTimer FMinuterie;
    QPointer<QMessageBox> FRepondue;
};

/// The journal is shown, and managed by the window manager, with a page
/// that holds each of `textes`.
bool JournalMontre(const QStringList& textes)
{
    if (!HTMLJournal || !Geree(IdX(HTMLJournal)))
        return false;
    const QString page = PageLue();
    return std::all_of(textes.begin(), textes.end(), [&](const QString& t) { return page.contains(t); });
}

/// Closes the journal with « Fermer » until no report comes to it any more
/// for a second: the queue is empty.
void ViderFile()
{
    const QDeadlineTimer limite(60000);
    while (!limite.hasExpired()) {
        if (HTMLJournal->isVisible())
            QTest::mouseClick(HTMLJournal->findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
        if (!Attendre([] { return HTMLJournal->isVisible(); }, 1000))
            break;
    }
    const quint32 id = IdX(HTMLJournal);
    EXPECT_TRUE(Attendre([&] { return !HTMLJournal->isVisible() && !Geree(id); }, 20000));
}

/// A report of another kind, due at the same time: a titled page.
std::function<void()> RapportTitre(const QString& titre)
{
    return [titre] {
        JournalOperationEnCours(titre);
        Journal.EffacerTout();
        Journal.SetEnTete(TSoft::DV, QString(), titre);
        Journal.Titre(titre);
        JournalBilan();
        Journal.TerminerFin(true);
    };
}

/// The program on a real screen with its window manager and its journal;
/// the locks' reports of a program whose look found documents open in
/// another program too, as its watch tells them.
class RapportsJournal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EXIGER_ECRAN_REEL();
        ASSERT_TRUE(GestionnaireFenetres() && GestionnaireFenetres()->Pret())
            << (GestionnaireFenetres() ? GestionnaireFenetres()->Erreur.toStdString()
                                       : std::string("no window manager"));
        ASSERT_NE(HTMLJournal, nullptr);
        Programme.emplace(TNomsInstance());
        InstallerAvisVerrouImpossible(*Programme);
    }

    TGardeService<void()> Avis{ServiceVerrouImpossible()};
    std::optional<TInstanceUnique> Programme;
};

struct TFermeture
{
    const char* Quoi;
    std::function<void()> Fermer;
};

// Four reports queued: the locks' report on a document open in another
// program too, then, while the journal shows it, the same report on three
// more found meanwhile (two held here first, one held first by the other
// program), and two reports of another kind. Each is shown in turn, and only
// once the journal showing the previous one is closed; no box comes, and the
// queue is empty afterwards. The same for each way of closing the journal.
TEST_F(RapportsJournal, ChaqueRapportEnAttenteVientQuandLeJournalEstFerme)
{
    THTMLJournal& journal = *HTMLJournal;
    TInstanceUnique& programme = *Programme;
    TBoitesVues boites;

    const TFermeture fermetures[] = {
        {"its frame's close button", [&] { WM().Fermer(IdX(&journal)); }},
        {"« Fermer »",
         [&] { QTest::mouseClick(journal.findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton); }},
        {"Escape",
         [&] {
             // The user brings the journal to the front and clicks in its
             // page, then presses Escape.
             WM().Activer(IdX(&journal));
             ASSERT_TRUE(Attendre([&] { return QApplication::activeWindow() == &journal; }, 20000))
                 << "the journal did not come to the front";
             QTest::mouseClick(journal.WB->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
             QWidget* focus = QApplication::focusWidget();
             QTest::keyClick(focus && focus->window() == &journal ? focus : &journal, Qt::Key_Escape);
         }},
    };
    int tour = 0;
    for (const TFermeture& fermeture : fermetures) {
        SCOPED_TRACE(std::string("the journal closed with ") + fermeture.Quoi);
        ++tour;
        ViderFile();
        const QString dossier = e2e::Racine() + QStringLiteral("/doubles") + QString::number(tour) + u'/';
        const auto document = [&](const char* nom) { return dossier + QLatin1String(nom) + QStringLiteral(".dv5"); };
        const QString titre3 = QStringLiteral("Troisième rapport ") + QString::number(tour);
        const QString titre4 = QStringLiteral("Quatrième rapport ") + QString::number(tour);
        const QList<QStringList> attendus = {{document("a")},
                                             {document("b"), document("c"), document("d")},
                                             {titre3},
                                             {titre4}};

        emit programme.DocumentsOuvertsDeuxFois({document("a")}, {});
        ASSERT_TRUE(Attendre([&] { return JournalMontre(attendus[0]) || !boites.Textes.isEmpty(); }, 20000))
            << "the first report never came";
        emit programme.DocumentsOuvertsDeuxFois({document("b"), document("c")}, {document("d")});
        AnnoncerQuandLibre(nullptr, TGenreRapport::Journal, RapportTitre(titre3));
        AnnoncerQuandLibre(nullptr, TGenreRapport::Journal, RapportTitre(titre4));

        bool suite = true;
        for (qsizetype i = 0; suite && i < attendus.size(); ++i) {
            const std::string rapport = "report " + std::to_string(i + 1) + " of 4";
            suite = Attendre([&] { return JournalMontre(attendus[i]) || !boites.Textes.isEmpty(); }, 20000)
                    && boites.Textes.isEmpty();
            EXPECT_TRUE(suite) << rapport << " is not shown; boxes: " << boites.Dites()
                               << "; the journal shows: " << PageLue().left(2000).toStdString();
            if (!suite)
                break;
            // Nothing else comes while the journal shows it.
            QTest::qWait(400);
            EXPECT_TRUE(JournalMontre(attendus[i])) << rapport << " was replaced while shown";
            if (tour == 1 && i == 1)
                e2e::CapturerEcran(QStringLiteral("rapportsjournal_verrous"));
            const quint32 id = IdX(&journal);
            fermeture.Fermer();
            if (i + 1 == attendus.size()) {
                EXPECT_TRUE(Attendre([&] { return !journal.isVisible() && !Geree(id); }, 20000))
                    << "the journal was not closed after the last report";
            } else if (!Attendre([&] { return !journal.isVisible() || !JournalMontre(attendus[i]); }, 20000)) {
                ADD_FAILURE() << "the journal showing " << rapport << " was not closed";
                suite = false;
            }
        }
        // Nothing left to come.
        EXPECT_FALSE(Attendre([&] { return journal.isVisible(); }, 1000))
            << "another report came: " << PageLue().left(2000).toStdString();
        EXPECT_TRUE(boites.Textes.isEmpty()) << boites.Dites();
        boites.Textes.clear();
    }
    ViderFile();
}

/// The editor window on `document`, null when none.
TChild* Editeur(const QString& document)
{
    for (TChild* c : e2e::Fenetre().Childs())
        if (c->Sch && c->Sch->FileName == document)
            return c;
    return nullptr;
}

/// A one-sheet document showing the image file `image`.
void EcrireDocumentImage(const QString& document, const QString& image)
{
    TSchema s;
    s.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
    s.ListLo.Add(new TLogoDV(2000, 1500, image, 0));
    s.FileName = document;
    s.EcrireFichier();
}

/// File > Open with its toolbar button, the document typed in the file
/// dialog once the dialog has the keys, as a user does.
void OuvrirParLeMenu(const QString& document)
{
    bool vu = false;
    QTimer minuterie;
    minuterie.setInterval(20);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (vu || !dialogue || !dialogue->isVisible() || QApplication::activeWindow() != dialogue)
            return;
        vu = true;
        e2e::ChoisirFichier(*dialogue, document);
    });
    minuterie.start();
    EXPECT_TRUE(e2e::Cliquer(QStringLiteral("ComFichierOuvrir")));
    EXPECT_TRUE(vu) << "no file dialog";
}

/// A later start of the program with `document`, as a user makes it from a
/// shell: it hands the document over to the running program and ends.
void RemettreParUnDemarrage(const QString& document)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DRAVOLIN_DELAI_REPONSE"), QStringLiteral("600000"));
    p.setProcessEnvironment(env);
    p.setProgram(QStringLiteral(DRAVOLIN_PROGRAMME));
    p.setArguments({document});
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    EXPECT_TRUE(Attendre([&] { return p.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(p.exitCode(), 0) << "the later start did not hand its document over";
}

// The locks' report is up, another waits behind it. The user opens a
// document whose images are all there (File > Open), and a later start hands
// over one whose image is missing: both open, and the report stays as it is,
// with no box. Once the user closes the journal, the report that waited
// comes; once he closes it, the missing image's box and its page.
TEST_F(RapportsJournal, UnDocumentOuvertPendantUnRapportLeLaisse)
{
    THTMLJournal& journal = *HTMLJournal;
    TInstanceUnique& programme = *Programme;
    ViderFile();
    TBoitesVues boites;

    const QString dossier = e2e::NouveauDossier(QStringLiteral("ouvertspendantrapport"));
    const QString image = dossier + QStringLiteral("/logo.png");
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(image, "PNG"));
    const QString complet = dossier + QStringLiteral("/complet.dv5");
    const QString manque = dossier + QStringLiteral("/manque.dv5");
    const QString absente = dossier + QStringLiteral("/absente.png");
    EcrireDocumentImage(complet, image);
    EcrireDocumentImage(manque, absente);
    const QString double_ = dossier + QStringLiteral("/double.dv5");
    const QString suivant = QStringLiteral("Rapport qui attend");

    emit programme.DocumentsOuvertsDeuxFois({double_}, {});
    ASSERT_TRUE(Attendre([&] { return JournalMontre({double_}) || !boites.Textes.isEmpty(); }, 20000))
        << "the report never came";
    AnnoncerQuandLibre(nullptr, TGenreRapport::Journal, RapportTitre(suivant));

    OuvrirParLeMenu(complet);
    EXPECT_TRUE(Attendre([&] { return Editeur(complet) != nullptr; }, 20000)) << "complet.dv5 did not open";
    RemettreParUnDemarrage(manque);
    EXPECT_TRUE(Attendre([&] { return Editeur(manque) != nullptr; }, 60000)) << "manque.dv5 did not open";
    QTest::qWait(400);
    EXPECT_TRUE(JournalMontre({double_})) << "the report was replaced: " << PageLue().left(2000).toStdString();
    EXPECT_TRUE(boites.Textes.isEmpty()) << boites.Dites();

    // Closed: the report that waited, then the missing image.
    QTest::mouseClick(journal.findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
    EXPECT_TRUE(Attendre([&] { return JournalMontre({suivant}) || !boites.Textes.isEmpty(); }, 20000))
        << "the report that waited is not shown; boxes: " << boites.Dites()
        << "; the journal shows: " << PageLue().left(2000).toStdString();
    QTest::qWait(400);
    EXPECT_TRUE(JournalMontre({suivant})) << "replaced while shown: " << PageLue().left(2000).toStdString();
    EXPECT_TRUE(boites.Textes.isEmpty()) << boites.Dites();
    QTest::mouseClick(journal.findChild<QPushButton*>(QStringLiteral("BtnFermer")), Qt::LeftButton);
    EXPECT_TRUE(Attendre([&] { return JournalMontre({absente}); }, 20000))
        << "the missing image is not told; the journal shows: " << PageLue().left(2000).toStdString();
    ASSERT_EQ(boites.Textes.size(), 1) << boites.Dites();
    EXPECT_TRUE(boites.Textes[0].startsWith(QStringLiteral("Nombre de fichiers images introuvables: 1")))
        << boites.Dites();
    ViderFile();
    EXPECT_EQ(boites.Textes.size(), 1) << boites.Dites();

    for (const QString& d : {complet, manque}) {
        for (QWidget* w = Editeur(d); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->close();
                break;
            }
    }
    EXPECT_TRUE(Attendre([&] { return !Editeur(complet) && !Editeur(manque); }));
}

}  // namespace
