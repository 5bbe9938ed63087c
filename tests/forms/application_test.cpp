// The application object's safety net: an error escaping an event handler is shown in the
// standard error box and the program goes on; a broken preview orientation stops the program.

#include "WindowTestSupport.h"

#include "platform/Application.h"

#include <stdexcept>

namespace orbolith::testing {
namespace {

class FailingHandler : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            ++handled;
            throw std::runtime_error("Failed to set data for 'MainTop'");
        }
        return QObject::event(event);
    }
};

TEST(Application, showsAnErrorFromAnEventHandlerAndGoesOn) {
    ASSERT_NE(qobject_cast<Application*>(QCoreApplication::instance()), nullptr);
    FailingHandler handler;
    ModalAnswerer answerer;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&handler, &first);
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("Failed to set data for 'MainTop'"));

    // The program is still there to handle the next event.
    QEvent second(QEvent::User);
    QCoreApplication::sendEvent(&handler, &second);
    EXPECT_EQ(handler.handled, 2);
    EXPECT_EQ(answerer.seen().size(), 2U);
}

TEST(ApplicationDeathTest, aPreviewOrientationOutsideTheTableStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)previewLayout(OrientationCount), "orientation outside 0-27");
    EXPECT_DEATH((void)previewLayout(-1), "orientation outside 0-27");
}

} // namespace
} // namespace orbolith::testing
