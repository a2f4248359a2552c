#include "toolkit/win32/win32_accessibility.h"

#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <utility>

namespace toolkit::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// The UI Automation property that marks an element live; its values Off 0, Polite 1,
// Assertive 2. MinGW's headers do not carry it.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kLivePolite = 1;

// The system's client object for a window, with a role of our own, hidden where asked, and
// with some child windows left out. Everything else is the system's. Not the annotation service
// (IAccPropServices): it cannot leave children out, and Wine's answers E_NOTIMPL to every
// annotation, so that screen readers there would hear no dialog and no pictures.
class ClientObject final : public IAccessible {
 public:
  ClientObject(HWND hwnd, ComPtr<IAccessible> system, AccessibleClient client)
      : hwnd_(hwnd), system_(std::move(system)), client_(std::move(client)) {}
  ClientObject(const ClientObject&) = delete;
  ClientObject& operator=(const ClientObject&) = delete;

  // IUnknown. No IEnumVARIANT: the children are counted and fetched one by one, through the
  // methods below, so the ones left out stay out.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return system_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return system_->Invoke(id, iid, locale, flags, params, result, exception, argument);
  }

  // IAccessible: what differs.
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<long>(Children().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (child.vt != VT_I4) return E_INVALIDARG;
    const std::vector<HWND> children = Children();
    if (child.lVal < 1 || child.lVal > static_cast<long>(children.size())) return E_INVALIDARG;
    // Each control's own client object: what a screen reader presents for it.
    return AccessibleObjectFromWindow(children[static_cast<std::size_t>(child.lVal - 1)],
                                      static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(object));
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    if (client_.role != 0 && IsSelf(child)) {
      role->vt = VT_I4;
      role->lVal = client_.role;
      return S_OK;
    }
    return system_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT result = system_->get_accState(child, state);
    if (SUCCEEDED(result) && client_.hidden && IsSelf(child) && state->vt == VT_I4) {
      state->lVal |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    }
    return result;
  }

  // IAccessible: the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return system_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return system_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return system_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return system_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return system_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return system_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return system_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return system_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return system_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  ~ClientObject() = default;

  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }

  // The child windows in the system's order (top of the stacking order first), less those
  // left out.
  std::vector<HWND> Children() const {
    std::vector<HWND> children;
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      const auto& hidden = client_.hiddenChildren;
      if (std::find(hidden.begin(), hidden.end(), child) == hidden.end()) {
        children.push_back(child);
      }
    }
    return children;
  }

  ULONG references_ = 1;
  HWND hwnd_;
  ComPtr<IAccessible> system_;
  AccessibleClient client_;
};

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const AccessibleClient& client) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
  ComPtr<IAccessible> system;
  if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(system.GetAddressOf())))) {
    return 0;
  }
  auto* object = new ClientObject(hwnd, std::move(system), client);
  const LRESULT result = LresultFromObject(IID_IAccessible, wParam, object);
  object->Release();  // the result holds its own reference
  return result;
}

long FormRole(const toolkit::FormDef& definition) {
  return toolkit::ExposedAsDialog(definition) ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_CLIENT;
}

long ControlRole(const toolkit::ControlDef& definition) {
  // Buttons, labels and group boxes are the system's own controls, with the system's roles.
  return definition.kind == toolkit::ControlKind::PictureBox ? ROLE_SYSTEM_GRAPHIC : 0;
}

LiveStatus::LiveStatus(HWND parent, HINSTANCE instance) {
  hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0,
                          parent, nullptr, instance, nullptr);
  if (!hwnd_) throw toolkit::ToolkitError("Creating the window's status text failed");
  ComPtr<IAccPropServices> services;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices,
                              reinterpret_cast<void**>(services.GetAddressOf())))) {
    return;
  }
  VARIANT live;
  VariantInit(&live);
  live.vt = VT_I4;
  live.lVal = kLivePolite;
  if (FAILED(services->SetHwndProp(hwnd_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                   kLiveSettingProperty, live))) {
    return;  // Wine has no annotation service; NVDA speaks the change all the same
  }
  // The service keeps the annotation by window handle, which the system hands out again once
  // this window is gone.
  annotation_ = Registration([services, hwnd = hwnd_] {
    MSAAPROPID property = kLiveSettingProperty;
    services->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
  });
}

void LiveStatus::Announce(const std::wstring& text) {
  if (!IsWindow(hwnd_)) return;
  SetWindowTextW(hwnd_, text.c_str());
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace toolkit::win32
