#include "platform/AplicacionProtegida.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// Every test program runs with the programs' own application (widgets on the offscreen platform,
// the last guard around the event dispatch) and a private QUORVAN_HOME, so no test reaches the
// user's real settings, registry or database.
namespace {

// A failure that reached the guard is one a handler should have caught: the test fails (the
// guard's own test counts them itself).
class FallasEnLaGuardia : public ::testing::EmptyTestEventListener {
    static int Atrapadas() { return static_cast<AplicacionProtegida*>(qApp)->Atrapadas(); }
    void OnTestStart(const ::testing::TestInfo&) override { m_antes = Atrapadas(); }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (Atrapadas() != m_antes && std::string(test.test_suite_name()) != "AplicacionProtegida")
            ADD_FAILURE() << "a failure reached the last guard";
    }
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new FallasEnLaGuardia);
    return RUN_ALL_TESTS();
}
