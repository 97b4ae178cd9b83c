#pragma once
// Private to the kit: the intrusive singly linked lists frames, dictionaries and free lists keep
// (a head pointer, each node chained through one of its members).

// Takes item out of the list at *head chained through T::*next; false when it is not there.
// item's own link is left as it was.
template <typename T>
bool _rwListUnlink(T** head, T* item, T* T::*next)
{
    for (T** p = head; *p != nullptr; p = &((*p)->*next))
    {
        if (*p == item)
        {
            *p = item->*next;
            return true;
        }
    }
    return false;
}

// Puts item at the end of the list at *head (so walks visit items in the order they came).
template <typename T>
void _rwListAppend(T** head, T* item, T* T::*next)
{
    T** p = head;
    while (*p != nullptr)
        p = &((*p)->*next);
    item->*next = nullptr;
    *p = item;
}
