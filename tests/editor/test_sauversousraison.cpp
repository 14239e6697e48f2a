// Save As into a place where no file can be made says why: a folder that is
// really read-only says so, a path through a file or a missing folder says
// what stands in the way.

#include "childessai.h"

#include "foundation_ui/executeurscripte.h"
#include "support/choixfichier.h"
#include "support/echecsecriture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

TEST_F(ChildTest, SauverSousDitPourquoiLeDossierNeRecoitRien)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    auto c = Creer(3, doc);
    const QByteArray avant = [&] {
        QFile f(doc);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString fichier = Chemin(QStringLiteral("un_fichier"));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString lecture = Chemin(QStringLiteral("lecture"));
    ASSERT_TRUE(QDir().mkdir(lecture));
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const struct
    {
        QString Choisi;
        QString Dossier;
        QString Raison;
    } cas[] = {
        {fichier + QStringLiteral("/autre.dv5"), fichier + u'/',
         QStringLiteral("Un élément du chemin n'est pas un dossier")},
        {lecture + QStringLiteral("/autre.dv5"), lecture + u'/', QStringLiteral("Ce dossier est en lecture seule")},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Choisi.toStdString());
        Messages.Messages.clear();
        {
            // Root, who writes everywhere, is made to respect the read-only
            // folder.
            TSansPasseDroits commeTousLesAutres;
            ASSERT_TRUE(commeTousLesAutres.Actif());
            TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, k.Choisi); });
            EXPECT_FALSE(c->MenuFichierSauverSous());
        }
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_EQ(Messages.Messages[0].Texte,
                  k.Dossier + QStringLiteral(": \r\r") + k.Raison
                      + QStringLiteral(".\rLa sauvegarde du fichier ne peut être réalisée."));
        EXPECT_EQ(c->Sch->FileName, doc);
    }
    QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
}
