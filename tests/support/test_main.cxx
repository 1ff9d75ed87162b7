#include "platform/AplicacionProtegida.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// Every test program runs with the programs' own application (widgets on the offscreen platform,
// the last guard around the event dispatch) and a private QUORVAN_HOME, so no test reaches the
// user's real settings, registry or database.
namespace {

// A failure that reached the guard is one a handler should have caught: the test that let it
// through fails, whatever else it checked. The guard's own test counts its failures itself.
class FallasEnLaGuardia : public ::testing::EmptyTestEventListener {
public:
    explicit FallasEnLaGuardia(const AplicacionProtegida& app) : m_app(app) {}
    void OnTestStart(const ::testing::TestInfo&) override { m_antes = m_app.Atrapadas(); }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (m_app.Atrapadas() != m_antes && std::string(test.test_suite_name()) != "AplicacionProtegida")
            ADD_FAILURE() << m_app.Atrapadas() - m_antes << " failure(s) reached the last guard";
    }

private:
    const AplicacionProtegida& m_app;
    int m_antes = 0;
};

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home(QDir::tempPath() + "/quorvan-test-XXXXXX");
    qputenv("QUORVAN_HOME", home.path().toUtf8());
    AplicacionProtegida app(argc, argv, QStringLiteral("Quorvan"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FallasEnLaGuardia(app));
    return RUN_ALL_TESTS();
}
