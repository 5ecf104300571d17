// The panel's window as a window manager sees it, on an X server of the test's own (and openbox where installed).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QApplication>
#include <QWidget>

#include "notify/NotificationWindow.h"
#include "notify/NotificationWindowController.h"
#include "support/PrivateSession.h"

namespace lunvik {
namespace {

// Until the condition holds, for at most ten seconds of real time: the window manager works at its own pace.
bool waitFor(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// What another client reads of a window's properties.
class Observer {
 public:
  explicit Observer(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {}
  ~Observer() { xcb_disconnect(connection_); }
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  xcb_atom_t atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : 0;
  }
  std::vector<std::uint32_t> values(xcb_window_t window, const char* property) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
  }
  bool has(xcb_window_t window, const char* property, const char* value) {
    const auto list = values(window, property);
    return std::find(list.begin(), list.end(), atom(value)) != list.end();
  }
  bool viewable(xcb_window_t window) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr),
        &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  }
  xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

  // A bubble as a desktop's notification service shows one: a window of the notification type, placed by itself.
  xcb_window_t showBubble(int x, int y, int width, int height) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t bubble = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, bubble, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_NOTIFICATION");
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, bubble, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &type);
    xcb_map_window(connection_, bubble);
    xcb_flush(connection_);
    return bubble;
  }
  // Where a window is on the root, as the user sees it.
  std::vector<int> rect(xcb_window_t window) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, window, root(), 0, 0),
                                        nullptr),
        &std::free);
    if (!geometry || !origin) return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
  }

 private:
  xcb_connection_t* connection_;
};

TEST(NotificationWindowOnX11, IsANotificationNoTaskbarOrPagerListsEveryTimeItShowsAndClearOfTheDesktopsBubbles) {
  if (!testing::programExists("Xvfb")) GTEST_SKIP() << "needs Xvfb";
  // A window manager rewrites the states when it manages the window and drops them when it lets go of it.
  const testing::PrivateDisplay server({.screen = "1280x800x24", .windowManager = true});
  const std::string display = server.name();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  ASSERT_EQ(server.managed(), testing::programExists("openbox")) << "openbox did not start";
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  Observer observer(display);

  const bool managed = server.managed();

  int argc = 1;
  char name[] = "lunvik_notify_x11_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  NotificationWindowController controller;
  const auto window = static_cast<xcb_window_t>(controller.window()->winId());
  const auto shown = [&] {
    // ICCCM: the manager marks a window it has taken on as in its normal state.
    if (managed) {
      // Read once: the manager may change the property between two reads.
      const auto state = observer.values(window, "WM_STATE");
      return !state.empty() && state[0] == 1;
    }
    return observer.viewable(window);
  };

  for (const char* round : {"first show", "shown again after hiding"}) {
    SCOPED_TRACE(round);
    controller.show({"Download started", "Downloading dictations from recorder Tavo 3", "", true});
    ASSERT_TRUE(waitFor(shown));
    EXPECT_EQ(observer.values(window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::uint32_t>{observer.atom("_NET_WM_WINDOW_TYPE_NOTIFICATION")});
    for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"}) {
      EXPECT_TRUE(observer.has(window, "_NET_WM_STATE", state)) << state;
    }
    controller.hide();
    ASSERT_TRUE(waitFor([&] { return !shown(); }));
  }

  // Clear of the desktop's own bubbles: of one shown before it, and of one that comes while it is up.
  const auto clearOf = [&](const std::vector<int>& bubble) {
    const auto panel = observer.rect(window);
    if (panel.size() != 4 || bubble.size() != 4) return false;
    return panel[0] + panel[2] <= bubble[0] || bubble[0] + bubble[2] <= panel[0] || panel[1] + panel[3] <= bubble[1] ||
           bubble[1] + bubble[3] <= panel[1];
  };
  const xcb_window_t first = observer.showBubble(1280 - 340, 0, 330, 100);
  controller.show({"Download started", "Downloading dictations from recorder Tavo 3", "", true});
  ASSERT_TRUE(waitFor(shown));
  EXPECT_TRUE(waitFor([&] { return clearOf(observer.rect(first)); })) << "under the bubble shown before it";
  const auto placed = observer.rect(window);
  const xcb_window_t second = observer.showBubble(placed[0], placed[1], placed[2], 80);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(waitFor([&] { return clearOf(observer.rect(second)) && clearOf(observer.rect(first)); }))
      << "under a bubble that came while it was up";
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  controller.hide();
}

}  // namespace
}  // namespace lunvik
