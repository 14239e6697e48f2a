// Pictures of the main window for a person to look at: written only when
// DRAVOLIN_CAPTURE names a folder (run under
// xvfb-run -a -s "-screen 0 1600x1000x24" for the platform's own drawing).
// The folder also receives the generated document, for a run of the program
// itself on it.

#include "mdiessai.h"

#include <QDir>
#include <QPixmap>

namespace {

TEST_F(MDITest, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);

    auto m = CreerMDI();
    m->resize(1600, 1000);
    QApplication::processEvents();
    ASSERT_TRUE(m->grab().save(dossier + QStringLiteral("/mdi_vide.png")));

    // Four A4 landscape sheets of 150 symbols, their nets joined by labels.
    const QString doc = dossier + QStringLiteral("/multifeuilles.dv5");
    auto s = GenererSchemaFeuillesA4(4);
    s->FileName = doc;
    s->EcrireFichier();
    ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(m->grab().save(dossier + QStringLiteral("/mdi_multifeuilles.png")));
}

}  // namespace
