/*
 * Finds windows by class and raises them over one xcb connection, which is opened at the first
 * look and kept. Each public method first asks Connected for a usable Display and finds or does
 * nothing without one. A search gathers candidate windows, from the window manager's list or the
 * window tree, and FirstOfClass picks the first match in that order.
 */
#include "desktop/x11_desktop_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace hollowtype {
namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply) {
  return ReplyPointer<Reply>(reply, &std::free);
}

// The second of the two strings of a WM_CLASS value.
std::string ClassPart(xcb_get_property_reply_t& reply) {
  const char* value = static_cast<const char*>(xcb_get_property_value(&reply));
  // The property value is not guaranteed to end in a NUL, so the string is built from its length.
  const std::string both(value, static_cast<std::size_t>(xcb_get_property_value_length(&reply)));
  const std::size_t separator = both.find('\0');
  if (separator == std::string::npos) return {};
  const std::size_t end = both.find('\0', separator + 1);
  // For "xterm\0XTerm\0" the separator is at 5 and the end at 11, which leaves 5 characters.
  // Without a closing NUL the rest of the value is taken.
  return both.substr(separator + 1, end == std::string::npos ? std::string::npos : end - separator - 1);
}

}  // namespace

// One connection to the display, with the root window of its screen and the
// atoms of the window manager's hints (XCB_NONE when no window manager ever
// named them).
class X11DesktopWindows::Display {
 public:
  explicit Display(const std::string& name) {
    const char* display = name.empty() ? std::getenv("DISPLAY") : name.c_str();
    // Leaves connection_ null, which Usable reports as no display.
    if (display == nullptr || *display == '\0') return;
    int screenNumber = 0;
    connection_ = xcb_connect(display, &screenNumber);
    // xcb_connect returns an object even when it fails; it is kept so that the destructor releases
    // it.
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The display name may select a screen other than the first; xcb_connect has put its number in
    // screenNumber.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return;
    root_ = screens.data->root;
    clientList_ = Atom("_NET_CLIENT_LIST");
    activeWindow_ = Atom("_NET_ACTIVE_WINDOW");
  }
  ~Display() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
  }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Asks for the error state each time, because a connection that opened well can break later.
  bool Usable() const { return connection_ != nullptr && !xcb_connection_has_error(connection_) && root_ != XCB_NONE; }

  std::vector<xcb_window_t> TopLevelWindows() {
    if (clientList_ != XCB_NONE) {
      // The length is counted in 32-bit units, so up to 65536 windows are read.
      const auto reply = Owned(xcb_get_property_reply(
          connection_, xcb_get_property(connection_, 0, root_, clientList_, XCB_ATOM_WINDOW, 0, 1 << 16), nullptr));
      // A property that is not set comes back as a reply of another type and no value, not as a
      // null reply; the root's children are used then.
      if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
          xcb_get_property_value_length(reply.get()) > 0) {
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        // The value's length is in bytes and a window id takes 4. The ids are copied out before
        // the reply is freed.
        return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
      }
    }
    return Children(root_);
  }

  std::vector<xcb_window_t> Children(xcb_window_t window) {
    const auto reply = Owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    // There is no reply when the window no longer exists.
    if (!reply) return {};
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    return {children, children + xcb_query_tree_children_length(reply.get())};
  }

  // The first of `windows` whose class (the class part of WM_CLASS,
  // "instance\0class\0") is `className`. All the questions go out before the
  // first answer is read: one round trip, however many windows there are.
  std::optional<DesktopWindow> FirstOfClass(const std::vector<xcb_window_t>& windows, std::string_view className) {
    std::vector<xcb_get_property_cookie_t> questions;
    questions.reserve(windows.size());
    for (const xcb_window_t window : windows) {
      questions.push_back(xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024));
    }
    std::optional<DesktopWindow> found;
    // Goes on after a match, so that every answer is fetched and freed instead of staying queued
    // in the connection.
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const auto reply = Owned(xcb_get_property_reply(connection_, questions[i], nullptr));
      if (!found && reply && reply->format == 8 && ClassPart(*reply) == className) found = windows[i];
    }
    return found;
  }

  void Raise(xcb_window_t window) {
    const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    if (activeWindow_ != XCB_NONE) {
      xcb_client_message_event_t event;
      // Clears the data fields not set below too, so no stray bytes are sent.
      std::memset(&event, 0, sizeof event);
      event.response_type = XCB_CLIENT_MESSAGE;
      event.format = 32;
      event.window = window;
      event.type = activeWindow_;
      event.data.data32[0] = 1;  // asked by an application
      event.data.data32[1] = XCB_CURRENT_TIME;
      // The message goes to the root window with the substructure masks, which is how a window
      // manager receives requests about another client's window.
      xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&event));
    }
    // A round trip: the window is on top once this returns.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

 private:
  xcb_atom_t Atom(const char* name) {
    // The 1 asks for existing atoms only, so an unknown name gives XCB_NONE and creates nothing on
    // the server.
    const auto reply = Owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t clientList_ = XCB_NONE;
  xcb_atom_t activeWindow_ = XCB_NONE;
};

X11DesktopWindows::X11DesktopWindows(std::string displayName) : displayName_(std::move(displayName)) {}

// Defined here because the unique_ptr needs the complete Display to delete it.
X11DesktopWindows::~X11DesktopWindows() = default;

X11DesktopWindows::Display* X11DesktopWindows::Connected() {
  // Replaces a display that failed or broke, so a pointer from an earlier call must not be kept
  // across this one.
  if (!display_ || !display_->Usable()) display_ = std::make_unique<Display>(displayName_);
  return display_->Usable() ? display_.get() : nullptr;
}

std::optional<DesktopWindow> X11DesktopWindows::FindTopLevelWindow(std::string_view className) {
  Display* display = Connected();
  if (display == nullptr) return std::nullopt;
  return display->FirstOfClass(display->TopLevelWindows(), className);
}

std::optional<DesktopWindow> X11DesktopWindows::FindChildWindow(DesktopWindow parent, std::string_view className) {
  Display* display = Connected();
  if (display == nullptr) return std::nullopt;
  return display->FirstOfClass(display->Children(parent), className);
}

void X11DesktopWindows::BringToForeground(DesktopWindow window) {
  if (Display* display = Connected()) display->Raise(window);
}

}  // namespace hollowtype
