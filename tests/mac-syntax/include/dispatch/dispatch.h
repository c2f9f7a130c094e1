// Stand-in for the syntax check of the Mac backend: the dispatch queue type
// that Core Audio's listener blocks take, the main queue, and private serial
// queues.
#pragma once
typedef struct dispatch_queue_s *dispatch_queue_t;
typedef struct dispatch_queue_attr_s *dispatch_queue_attr_t;
typedef void (^dispatch_block_t)(void);
// A serial queue, which runs one block at a time in the order they came.
#define DISPATCH_QUEUE_SERIAL ((dispatch_queue_attr_t)0)
#ifdef __cplusplus
extern "C" {
#endif
dispatch_queue_t dispatch_get_main_queue(void);
dispatch_queue_t dispatch_queue_create(const char *label, dispatch_queue_attr_t attr);
void dispatch_async(dispatch_queue_t queue, dispatch_block_t block);
#ifdef __cplusplus
}
#endif
