0000422c <search_primes()>:
    422c:	stmdb	sp!, {r4, r5, r6, r7, r8, r9, sl, fp, lr}
    4230:	movw	r0, #6542	@ 0x198e
    4234:	ldr	r2, [pc, #276]	@ (434c <search_primes()+0x120>)
    4236:	sub	sp, #36	@ 0x24
    4238:	ldr	r3, [pc, #276]	@ (4350 <search_primes()+0x124>)
    423a:	add	r2, pc
    423c:	mov.w	sl, #0
    4240:	mov	r5, sl
    4242:	movs	r1, #225	@ 0xe1
    4244:	movt	r1, #65506	@ 0xffe2
    4248:	str	r2, [sp, #28]
    424a:	str	r0, [sp, #16]
    424c:	movw	r4, #65523	@ 0xfff3
    4250:	ldr	r3, [r2, r3]
    4252:	str	r3, [sp, #20]
    4254:	add.w	r6, r3, #26112	@ 0x6600
    4258:	str	r1, [sp, #24]
    425a:	adds	r6, #52	@ 0x34
    425c:	movs	r0, #0
    425e:	mov	ip, r4
    4260:	mov	lr, r5
    4262:	mov.w	r8, #32
    4266:	mov.w	r7, #1073741824	@ 0x40000000
    426a:	mov	fp, r0
    426c:	mov	r2, r0
    426e:	str	r4, [sp, #12]
    4270:	b.n	4284 <search_primes()+0x58>
    4272:	orr.w	fp, fp, r2, lsl #31
    4276:	orr.w	r0, r4, r7, lsl #30
    427a:	asrs	r2, r2, #1
    427c:	asrs	r7, r7, #2
    427e:	subs.w	r8, r8, #1
    4282:	beq.n	42c2 <search_primes()+0x96>
    4284:	adds.w	r3, r0, fp
    4288:	mov.w	r4, r0, lsr #2
    428c:	adc.w	r1, r7, r2
    4290:	cmp	ip, r3
    4292:	mov.w	fp, fp, lsr #1
    4296:	sbcs.w	r9, lr, r1
    429a:	blt.n	4272 <search_primes()+0x46>
    429c:	subs.w	ip, ip, r3
    42a0:	sbc.w	lr, lr, r1
    42a4:	adds	r3, r0, r3
    42a6:	adc.w	r2, r7, r1
    42aa:	orr.w	r0, r4, r7, lsl #30
    42ae:	mov.w	fp, r3, lsr #1
    42b2:	asrs	r7, r7, #2
    42b4:	orr.w	fp, fp, r2, lsl #31
    42b8:	subs.w	r8, r8, #1
    42bc:	mov.w	r2, r2, asr #1
    42c0:	bne.n	4284 <search_primes()+0x58>
    42c2:	cmp	fp, ip
    42c4:	ldr	r4, [sp, #12]
    42c6:	sbcs.w	r2, r2, lr
    42ca:	bge.n	42d0 <search_primes()+0xa4>
    42cc:	adds.w	fp, fp, #1
    42d0:	ldr	r3, [sp, #20]
    42d2:	ldr	r2, [r3, #4]
    42d4:	cmp	fp, r2
    42d6:	bcc.n	430c <search_primes()+0xe0>
    42d8:	adds	r7, r3, #4
    42da:	b.n	42e8 <search_primes()+0xbc>
    42dc:	cmp	r7, r6
    42de:	beq.n	430c <search_primes()+0xe0>
    42e0:	ldr.w	r2, [r7, #4]!
    42e4:	cmp	fp, r2
    42e6:	bcc.n	430c <search_primes()+0xe0>
    42e8:	movs	r3, #0
    42ea:	mov	r0, r4
    42ec:	mov	r1, r5
    42ee:	blx	1b44 <__aeabi_uldivmod@plt>
    42f2:	orrs	r2, r3
    42f4:	bne.n	42dc <search_primes()+0xb0>
    42f6:	adds	r4, #2
    42f8:	ldr	r3, [sp, #24]
    42fa:	adc.w	r5, r5, #0
    42fe:	cmp	r5, #0
    4300:	it	eq
    4302:	cmpeq	r4, r3
    4304:	bne.n	425c <search_primes()+0x30>
    4306:	add	sp, #36	@ 0x24
    4308:	ldmia.w	sp!, {r4, r5, r6, r7, r8, r9, sl, fp, pc}
    430c:	ldr	r3, [sp, #16]
    430e:	movw	r2, #34464	@ 0x86a0
    4312:	movt	r2, #1
    4316:	adds	r1, r3, #1
    4318:	mov.w	r3, #0
    431c:	adc.w	sl, sl, #0
    4320:	mov	r0, r1
    4322:	str	r1, [sp, #16]
    4324:	mov	r1, sl
    4326:	blx	1d94 <__aeabi_ldivmod@plt>
    432a:	orrs	r2, r3
    432c:	bne.n	42f6 <search_primes()+0xca>
    432e:	ldr	r1, [pc, #36]	@ (4354 <search_primes()+0x128>)
    4330:	mov	r3, sl
    4332:	ldr	r0, [sp, #28]
    4334:	ldr	r2, [sp, #16]
    4336:	ldr	r1, [r0, r1]
    4338:	strd	r4, r5, [sp]
    433c:	mov	r0, r1
    433e:	str	r1, [sp, #12]
    4340:	bl	b7f4 <checkpoint_ends_run(SearchLimits const&, long long, long long)>
    4344:	cmp	r0, #0
    4346:	beq.n	42f6 <search_primes()+0xca>
    4348:	b.n	4306 <search_primes()+0xda>
    434a:	nop
    434c:	.word	0x00041dc2
    4350:	.word	0x000001ec
    4354:	.word	0x000001c8

00004358 <search_primes_for_worker(WorkerProgress&)>:
    4358:	stmdb	sp!, {r4, r5, r6, r7, r8, r9, sl, fp, lr}
    435c:	mov.w	sl, #0
    4360:	ldr	r2, [pc, #288]	@ (4484 <search_primes_for_worker(WorkerProgress&)+0x12c>)
    4362:	sub	sp, #36	@ 0x24
    4364:	ldr	r3, [pc, #288]	@ (4488 <search_primes_for_worker(WorkerProgress&)+0x130>)
    4366:	add	r2, pc
    4368:	mov	r5, sl
    436a:	movw	fp, #6542	@ 0x198e
    436e:	movw	r4, #65523	@ 0xfff3
    4372:	str	r2, [sp, #28]
    4374:	str	r0, [sp, #24]
    4376:	ldr	r3, [r2, r3]
    4378:	movs	r2, #225	@ 0xe1
    437a:	movt	r2, #65506	@ 0xffe2
    437e:	str	r3, [sp, #16]
    4380:	add.w	r6, r3, #26112	@ 0x6600
    4384:	str	r2, [sp, #20]
    4386:	adds	r6, #52	@ 0x34
    4388:	movs	r0, #0
    438a:	mov	ip, r4
    438c:	mov	r8, r5
    438e:	mov.w	lr, #32
    4392:	mov.w	r7, #1073741824	@ 0x40000000
    4396:	mov	r9, r0
    4398:	mov	r2, r0
    439a:	str	r4, [sp, #8]
    439c:	b.n	43b6 <search_primes_for_worker(WorkerProgress&)+0x5e>
    439e:	ldr	r3, [sp, #12]
    43a0:	orr.w	r9, r9, r2, lsl #31
    43a4:	subs.w	lr, lr, #1
    43a8:	mov.w	r2, r2, asr #1
    43ac:	orr.w	r0, r3, r7, lsl #30
    43b0:	mov.w	r7, r7, asr #2
    43b4:	beq.n	43fc <search_primes_for_worker(WorkerProgress&)+0xa4>
    43b6:	adds.w	r1, r9, r0
    43ba:	mov.w	r4, r0, lsr #2
    43be:	adc.w	r3, r7, r2
    43c2:	cmp	ip, r1
    43c4:	str	r4, [sp, #12]
    43c6:	mov.w	r9, r9, lsr #1
    43ca:	sbcs.w	r4, r8, r3
    43ce:	blt.n	439e <search_primes_for_worker(WorkerProgress&)+0x46>
    43d0:	subs.w	ip, ip, r1
    43d4:	mov.w	r4, r0, lsr #2
    43d8:	sbc.w	r8, r8, r3
    43dc:	adds.w	r9, r1, r0
    43e0:	adc.w	r2, r3, r7
    43e4:	orr.w	r0, r4, r7, lsl #30
    43e8:	mov.w	r9, r9, lsr #1
    43ec:	asrs	r7, r7, #2
    43ee:	orr.w	r9, r9, r2, lsl #31
    43f2:	subs.w	lr, lr, #1
    43f6:	mov.w	r2, r2, asr #1
    43fa:	bne.n	43b6 <search_primes_for_worker(WorkerProgress&)+0x5e>
    43fc:	cmp	r9, ip
    43fe:	ldr	r4, [sp, #8]
    4400:	sbcs.w	r2, r2, r8
    4404:	bge.n	440a <search_primes_for_worker(WorkerProgress&)+0xb2>
    4406:	adds.w	r9, r9, #1
    440a:	ldr	r3, [sp, #16]
    440c:	ldr	r2, [r3, #4]
    440e:	cmp	r9, r2
    4410:	bcc.n	4446 <search_primes_for_worker(WorkerProgress&)+0xee>
    4412:	adds	r7, r3, #4
    4414:	b.n	4422 <search_primes_for_worker(WorkerProgress&)+0xca>
    4416:	cmp	r7, r6
    4418:	beq.n	4446 <search_primes_for_worker(WorkerProgress&)+0xee>
    441a:	ldr.w	r2, [r7, #4]!
    441e:	cmp	r9, r2
    4420:	bcc.n	4446 <search_primes_for_worker(WorkerProgress&)+0xee>
    4422:	movs	r3, #0
    4424:	mov	r0, r4
    4426:	mov	r1, r5
    4428:	blx	1b44 <__aeabi_uldivmod@plt>
    442c:	orrs	r2, r3
    442e:	bne.n	4416 <search_primes_for_worker(WorkerProgress&)+0xbe>
    4430:	adds	r4, #2
    4432:	ldr	r3, [sp, #20]
    4434:	adc.w	r5, r5, #0
    4438:	cmp	r5, #0
    443a:	it	eq
    443c:	cmpeq	r4, r3
    443e:	bne.n	4388 <search_primes_for_worker(WorkerProgress&)+0x30>
    4440:	add	sp, #36	@ 0x24
    4442:	ldmia.w	sp!, {r4, r5, r6, r7, r8, r9, sl, fp, pc}
    4446:	adds.w	r1, fp, #1
    444a:	mov.w	r3, #0
    444e:	adc.w	sl, sl, #0
    4452:	mov	r0, r1
    4454:	mov	fp, r1
    4456:	movw	r2, #34464	@ 0x86a0
    445a:	movt	r2, #1
    445e:	mov	r1, sl
    4460:	blx	1d94 <__aeabi_ldivmod@plt>
    4464:	orrs	r2, r3
    4466:	bne.n	4430 <search_primes_for_worker(WorkerProgress&)+0xd8>
    4468:	ldr	r1, [pc, #32]	@ (448c <search_primes_for_worker(WorkerProgress&)+0x134>)
    446a:	mov	r2, fp
    446c:	ldrd	r0, r7, [sp, #24]
    4470:	mov	r3, sl
    4472:	ldr	r1, [r7, r1]
    4474:	strd	r4, r5, [sp]
    4478:	str	r1, [sp, #8]
    447a:	bl	10fac <worker_checkpoint_ends(WorkerProgress&, SearchLimits const&, long long, long long)>
    447e:	cmp	r0, #0
    4480:	beq.n	4430 <search_primes_for_worker(WorkerProgress&)+0xd8>
    4482:	b.n	4440 <search_primes_for_worker(WorkerProgress&)+0xe8>
    4484:	.word	0x00041c96
    4488:	.word	0x000001ec
    448c:	.word	0x000001c8

