/*
 * Keeps copies of one template for reuse, with the active flag as the only record of whether a
 * copy is free. The constructor stocks inactive copies, Get wakes one or has Make build another,
 * and Release puts it back to sleep. The list refers to copies in use as well.
 */
#include "scenery/rope/ObjectPool.hpp"

using engine::GameObject;

GameObject* CopyOf(const GameObject& templateObject) {
    if (templateObject.templateName().empty()) {
        engine::Log::Warning("Cannot copy \"" + templateObject.name() +
                             "\": it was not made from a template");
        return nullptr;
    }
    GameObject* copy = engine::Templates::Instantiate(templateObject.templateName(), &templateObject.scene());
    if (copy) copy->SetActive(true);
    return copy;
}

ObjectPool::ObjectPool(GameObject& templateObject, int count, std::string name, GameObject* parent)
    : Template(templateObject), ObjectName(std::move(name)), Parent(parent) {
    // Make returns active copies; one left active would look taken to Get.
    for (int i = 0; i < count; ++i)
        if (GameObject* g = Make()) g->SetActive(false);
}

GameObject* ObjectPool::Make() {
    GameObject* tpl = Template.get();
    if (!tpl) return nullptr;
    GameObject* g = CopyOf(*tpl);
    if (!g) return nullptr;
    g->SetName(ObjectName);
    if (GameObject* p = Parent.get()) g->transform().SetParent(&p->transform());
    Objects.emplace_back(g);
    return g;
}

GameObject* ObjectPool::Get() {
    // Dead references must go first, because the loop below dereferences every entry.
    std::erase_if(Objects, [](const engine::Ref<GameObject>& r) { return !r; });
    for (auto& r : Objects)
        if (!r->activeInHierarchy()) {
            r->SetActive(true);
            return r.get();
        }
    return Make();
}

// Doesn't add obj to Objects, so Get can't find an object that isn't already listed.
void ObjectPool::Release(GameObject& obj) {
    obj.transform().SetParent(Parent ? &Parent->transform() : nullptr);
    obj.SetName(ObjectName);
    obj.SetActive(false);
}

void ObjectPool::Remove(GameObject& obj) {
    std::erase_if(Objects, [&](const engine::Ref<GameObject>& r) { return r.get() == &obj; });
}
