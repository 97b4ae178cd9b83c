#pragma once
// The season screens' state that the season engine reads.

// News items passing the news page's current club filter; counted by the news screen.
extern int _iNewsRecordCnt;
