#pragma once
#include <string>

#include "engine/Core.hpp"

// A page panel (the privacy and contact pages): the close button and the shaded mask around the page
// remove it; the link button opens the page's web address, behind the number gate when the App's
// _UseKidLock is set.
class PrivacyPolicy : public engine::Component {
public:
    engine::Ref<engine::GameObject> _CloseButton, _Mask;
    engine::Ref<engine::GameObject> _UrlButton;  // may be empty
    std::string _Url;                            // the full page's web address

    void Close();
    void OpenUrl();

protected:
    void Start() override;
};
